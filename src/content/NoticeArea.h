#pragma once

// The game scene's notice area "InformationText" with its label "txt": a slate strip at
// the top centre of the screen, shown by the notifications while a notice lasts.
void BuildNoticeArea();
