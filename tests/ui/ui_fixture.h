// A started toolkit on the headless backend, and helpers to drive dialogs
// with scripted input.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gfx/input.h"

struct Window;
struct Control;
struct Menu;

class UiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Loads a headless script; every test script should end with a wait so
  // that its last input has been handled once the script is finished.
  static void Script(const std::string& text);
  // Runs the dialog loop of the top window until the script has been played
  // and the queue is empty; returns the ids that fired, in order.
  static std::vector<int> Drive(Window* window);
  // Queues one key event straight into the input queue.
  static void Key(std::uint8_t scan, std::uint8_t ascii = 0, std::uint8_t shift = 0);
  // Dispatches everything queued to the top window; returns the fired ids.
  static std::vector<int> DispatchQueued();
  // Colour index of a pixel on the drawing page.
  static int Pixel(int x, int y);
};

// Scan codes used in the tests.
enum : std::uint8_t {
  SC_A = 30,
  SC_B = 48,
  SC_H = 35,
  SC_L = 38,
  SC_N = 49,
  SC_S = 31,
  SC_T = 20,
  SC_U = 22,
  SC_W = 17,
  SC_X = 45,
  SC_1 = 2,
  SC_5 = 6
};

// The message of the fatal error the action ends with, or "" when none.
std::string FatalOf(const std::function<void()>& action);
// Controls and menus made outside any window (often right before a fatal
// error), freed when the test ends.
Control* Kept(Control* control);
Menu* KeptMenu(Menu* menu);

// Small dialogs built in a few lines.
Window* TestDialog(short columns = 40, short rows = 8);
Control* AddTo(Window* window, Control* control);
void OpenTestDialog(Window* window);
// Screen position of a control's centre (the top window's area).
int CenterX(const Control* control);
int CenterY(const Control* control);
std::string At(int x, int y);  // "X Y" for scripts
