/*
 * Opens an SDL window with a renderer and turns SDL's events into calls on Input, Screen and App.
 * Open comes first: it starts the video subsystem, makes the window and its renderer, and hands
 * the renderer to the base class. PumpEvents then drains SDL's queue through Translate, which
 * handles quitting, resizing and loss of focus and passes the rest to FeedInput with the current
 * geometry. ApplyResolution works the other way, from Screen's request to the window. Both it and
 * resize events end in RefreshScreenState, which reports to Screen what the window has.
 */
#include "engine/backend/SdlWindowBackend.h"

#include <SDL.h>

#include <cstring>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"

namespace engine {

namespace {
// Shared by all windows. Open reads it once to ask for vsync, Present reads it for every frame, so
// a change after Open affects the delay in Present but not the renderer's vsync.
bool framePacing = true;
}  // namespace

SdlWindowBackend::~SdlWindowBackend() {
    // Textures and renderer go before their window.
    SetRenderer(nullptr);
    // Each failure path in Open quits the video subsystem itself and leaves window null, so a set
    // window is what tells that the subsystem still has to be quit here.
    if (window) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlWindowBackend::Open(const std::string& title, int width, int height) {
    // The game reads touches and the mouse separately; SDL must not invent one from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keeps Android's back button from leaving the app; it arrives as SDLK_AC_BACK instead, which
    // ToKey turns into Key::Back.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video device (") + SDL_GetError() + ")";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // These drivers start without an error, so the check above does not catch them.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        error = std::string("the video driver \"") + driver + "\" shows no window";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // With high DPI allowed, the drawing area can have more pixels than the window has points;
    // Geometry keeps both sizes for that reason.
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        // The message is taken before the subsystem is quit, since later SDL calls may replace the
        // text of SDL_GetError.
        error = std::string("the window could not be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (framePacing ? SDL_RENDERER_PRESENTVSYNC : 0));
    // Judged by the first attempt only, so it stays false when the software renderer below
    // succeeds.
    accelerated = renderer != nullptr;
    if (!renderer) {
        Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = std::string("no renderer for the window (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // Asking for vsync does not guarantee it, and the software renderer is not asked for it.
    // Present relies on this flag to decide whether it must wait itself; info starts zeroed, so a
    // failed query counts as no vsync.
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SetRenderer(renderer);

    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &desktop) == 0)
        Screen::SetNativeSize(desktop.w, desktop.h);
    Input::SetMousePresent(true);
    Input::SetKeyboardPresent(true);
    Input::SetTouchPresent(SDL_GetNumTouchDevices() > 0);
    RefreshScreenState();
    // No motion event has been read yet, so the position is seeded from SDL's current state,
    // scaled and flipped as in FeedInput.
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    EventGeometry g = Geometry();
    Input::FeedMouseMove(static_cast<float>(mx) * g.pixelWidth / g.windowWidth,
                         g.pixelHeight - static_cast<float>(my) * g.pixelHeight / g.windowHeight);
    return true;
}

SdlWindowBackend::EventGeometry SdlWindowBackend::Geometry() const {
    int ww = 0, wh = 0;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    EventGeometry g;
    g.pixelWidth = static_cast<float>(Width());
    g.pixelHeight = static_cast<float>(Height());
    // With no window, or a size of zero, the pixel size stands in, so that the scale becomes 1
    // instead of dividing by a zero window size.
    g.windowWidth = ww > 0 ? static_cast<float>(ww) : g.pixelWidth;
    g.windowHeight = wh > 0 ? static_cast<float>(wh) : g.pixelHeight;
    return g;
}

void SdlWindowBackend::RefreshScreenState() {
    if (!window) return;
    Screen::SetSize(Width(), Height());
    Uint32 flags = SDL_GetWindowFlags(window);
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test holds for both kinds of full
    // screen.
    bool fullScreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    FullScreenMode mode = Screen::Mode();
    // The window may have left full screen without ApplyResolution, or never have entered it; the
    // stored mode would then still claim full screen. Windowed and MaximizedWindow are kept as
    // they are.
    if (!fullScreen && (mode == FullScreenMode::ExclusiveFullScreen || mode == FullScreenMode::FullScreenWindow))
        mode = FullScreenMode::Windowed;
    Screen::SetFullScreenState(fullScreen, mode);
}

void SdlWindowBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event);
}

namespace {
// Writes key only when it returns true. Printable characters are not listed because typed text
// comes separately, through SDL_TEXTINPUT.
bool ToKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
            key = Key::Escape;
            return true;
        case SDLK_AC_BACK:
            key = Key::Back;
            return true;
        case SDLK_BACKSPACE:
            key = Key::Backspace;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::Enter;
            return true;
        case SDLK_DELETE:
            key = Key::Delete;
            return true;
        case SDLK_LEFT:
            key = Key::Left;
            return true;
        case SDLK_RIGHT:
            key = Key::Right;
            return true;
        case SDLK_HOME:
            key = Key::Home;
            return true;
        case SDLK_END:
            key = Key::End;
            return true;
        default:
            return false;
    }
}

bool ToButton(Uint8 button, MouseButton& out) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            out = MouseButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            out = MouseButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = MouseButton::Middle;
            return true;
        default:
            return false;
    }
}

// Finger ids are 64-bit in SDL; ours are ints, which is plenty for fingers on one screen.
int TouchId(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }
}  // namespace

void SdlWindowBackend::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            App::RequestQuit();
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                RefreshScreenState();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::FeedFocusLost();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            Input::FeedFocusLost();
            return;
        default:
            // The geometry is read anew for each event, so input that follows a resize in the same
            // pump is scaled by the new size.
            FeedInput(e, Geometry());
    }
}

bool SdlWindowBackend::FeedInput(const SDL_Event& e, const EventGeometry& g) {
    // With a 640 by 360 window on 1280 by 720 pixels, a mouse at (100, 50) becomes x = 100 * 1280
    // / 640 = 200 and y = 720 - 50 * 720 / 360 = 620.
    auto x = [&](float windowX) { return windowX * g.pixelWidth / g.windowWidth; };
    auto y = [&](float windowY) { return g.pixelHeight - windowY * g.pixelHeight / g.windowHeight; };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Input::FeedMouseMove(x(static_cast<float>(e.motion.x)), y(static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            MouseButton button;
            // Other buttons, such as side buttons, still count as input for the caller, though
            // nothing is fed.
            if (!ToButton(e.button.button, button)) return true;
            // The position goes in before the button, so the press or release is taken where it
            // happened even if no motion event came first.
            Input::FeedMouseMove(x(static_cast<float>(e.button.x)), y(static_cast<float>(e.button.y)));
            Input::FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float notches = e.wheel.preciseY;
            // SDL flags a reversed scroll direction instead of correcting it; negating gives Input
            // the same sign for the same wheel movement either way.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            Input::FeedWheel(notches);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key;
            if (ToKey(e.key.keysym.sym, key)) Input::FeedKey(key, e.type == SDL_KEYDOWN, e.key.repeat != 0);
            return true;
        }
        case SDL_TEXTINPUT:
            Input::FeedText(e.text.text);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A touch device may be unknown to SDL when Open counts them, so a finger event also
            // marks touch as present.
            Input::SetTouchPresent(true);
            float px = e.tfinger.x * g.pixelWidth;
            // Finger y is a fraction from the top: 0.25 on a height of 720 gives 0.75 * 720 = 540
            // from the bottom.
            float py = (1.0f - e.tfinger.y) * g.pixelHeight;
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // TouchId keeps the low 31 bits, so ids are never negative; two fingers whose ids
            // differ only above those bits would share one.
            Input::FeedTouch(TouchId(e.tfinger.fingerId), phase, px, py);
            return true;
        }
        default:
            return false;
    }
}

void SdlWindowBackend::ApplyResolution(int width, int height, FullScreenMode mode) {
    if (!window) return;
    switch (mode) {
        case FullScreenMode::ExclusiveFullScreen: {
            // Zero for format and refresh rate leaves both open. If no display mode is close
            // enough, the window's earlier one stays and full screen is entered all the same.
            SDL_DisplayMode wanted{0, width, height, 0, nullptr}, closest{};
            if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(window), &wanted, &closest))
                SDL_SetWindowDisplayMode(window, &closest);
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
            break;
        }
        case FullScreenMode::FullScreenWindow:
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            break;
        case FullScreenMode::MaximizedWindow:
            SDL_SetWindowFullscreen(window, 0);
            SDL_SetWindowSize(window, width, height);
            SDL_MaximizeWindow(window);
            break;
        case FullScreenMode::Windowed:
            SDL_SetWindowFullscreen(window, 0);
            // A window coming from MaximizedWindow is restored before it is resized, so the size
            // applies to an ordinary window.
            SDL_RestoreWindow(window);
            SDL_SetWindowSize(window, width, height);
            break;
    }
    // The requested mode must be stored first, because RefreshScreenState reads it back and
    // corrects it. The false is only provisional: the refresh replaces it with the window's real
    // flag.
    Screen::SetFullScreenState(false, mode);
    RefreshScreenState();
}

void SdlWindowBackend::SetFramePacing(bool paced) { framePacing = paced; }

void SdlWindowBackend::Present() {
    SdlRenderBackend::Present();
    if (vsync || !framePacing) return;
    // Without vsync the loop would spin; keep to about 60 frames a second.
    uint64_t now = SDL_GetTicks64();
    // A last frame at 1000 ms and a call at 1005 wait 11 ms; at 1016 or later there is no wait.
    // Zero means no frame has been paced yet. The clock is read again afterwards, so the next
    // interval starts after the wait.
    if (lastPresent != 0 && now - lastPresent < 16) SDL_Delay(static_cast<Uint32>(16 - (now - lastPresent)));
    lastPresent = SDL_GetTicks64();
}

}  // namespace engine
