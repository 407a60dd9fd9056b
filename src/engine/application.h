// The program around the game: what a behaviour may ask of the application and the desktop.
// Each call acts on the running engine.
//
//   Application::quit();                       // the Quit button: the program ends after this frame
//   Application::openURL("https://...");       // the system browser (a headless run only records it)
//   Application::setQualityLevel(2);           // the graphics list of the options menu
//   int q = Application::qualityLevel();       // 0, 1 or 2
#pragma once

#include <string>

namespace morgla::Application {

// Ends the program after the current frame; a scene switch requested in the frame does not happen.
void quit();
// Opens a web address in the desktop's browser, without a shell. A headless run opens nothing and
// records the address instead (the tests read it from the engine).
void openURL(const std::string& url);

// The graphics quality levels; the renderer applies the level from the next frame it draws
// (0: the 3D view at 60 % resolution, one light per object, nearest texels; 2: full resolution,
// four lights per object, trilinear filtering; see docs/rendering.md).
constexpr int kLowestQuality = 0;
constexpr int kHighestQuality = 2;
int qualityLevel();
// A level outside kLowestQuality...kHighestQuality changes nothing. `applyExpensiveChanges` is kept
// for callers that distinguish it; the renderer always applies the whole level.
void setQualityLevel(int level, bool applyExpensiveChanges = true);

}  // namespace morgla::Application
