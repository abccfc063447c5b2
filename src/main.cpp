#include "engine/App.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    engine::Log::Info("Tarnhollow");
    return 0;
}
