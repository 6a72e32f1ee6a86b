#include "gridpage/start_screen.h"

#include "common/frame/program_frame.h"
#include "common/frame/start_up.h"
#include "common/platform/platform.h"

namespace slate {

namespace {

void printMessage(Layout& layout, int row, const char* text) {
  layout.printRow = row;
  layout.lineWidth = 36;
  layout.leftMargin = 4;
  layout.singleSpacing = 0;  // double spacing
  layout.messageText = text;
  layout.printWrapped();
}

}  // namespace

void buildGridpageBanner(Platform& platform) {
  buildBanner(platform, profileFor(ProgramId::Gridpage).banner);
}

void startGridpage(ProgramFrame& frame) {
  StartUpValues values;
  runStartUp(frame, StartKind::First, values);
}

void showGridpageStartScreen(ProgramFrame& frame) {
  frame.screenFrame.newScreen();
  printMessage(frame.layout, 11, "This program makes Subtraction Worksheets.");
  printMessage(frame.layout, frame.layout.savedRow + 3,
               "Your printer must be on to print the worksheet.");
  frame.screenFrame.waitToContinue();
}

}  // namespace slate
