// The menu bar's items, built once, and the sets shown on it.
#include "screens/menus/menus.h"

#include <iterator>

#include "gfx/input.h"
#include "ui/menu.h"

// The array is indexed by item id, with MI_COUNT + 1 slots so that every id up to MI_COUNT fits.
// The slots stay null until CreateMenus runs, and DestroyMenus sets them back to null.
Menu* MenuItems[MI_COUNT + 1] = {};
std::uint8_t GameStopped;
std::uint8_t QuitChosen;

namespace {

struct MenuItemText {
  int id;
  const char* text;
  const char* message;
  unsigned char shortcut;
};

constexpr MenuItemText MenuTable[] = {
    {MI_INFO, "&Info", "Get information about Brainlark", 0},
    {MI_BROWSE, "&Browse", "Browse through questions by word content", 0},
    {MI_SETUP, "Set&up", "Set up Brainlark the way you like it", 0},
    {MI_NEWGAME, "&New Game", "Start a new game", 0},
    {MI_LOADGAME, "&Load Game", "Load a saved game", 0},
    {MI_SAVEGAME, "&Save Game", "Save the game in progress", 0},
    {MI_STOPGAME, "Stop &Game", "Stop the game in progress", SC_ESC},
    {MI_PAUSE, "&Pause", "Pause the game in progress", 0},
    {MI_HIGHSCORES, "&High Scores", "Shows the best Brainlark scores", 0},
    {MI_QUIT, "&Quit", "Quit Brainlark", SC_ESC},
};

constexpr int MainMenuSet[] = {MI_INFO,     MI_BROWSE,     MI_SETUP, MI_NEWGAME,
                               MI_LOADGAME, MI_HIGHSCORES, MI_QUIT};
constexpr int GameMenuSet[] = {MI_INFO, MI_PAUSE, MI_SAVEGAME, MI_STOPGAME, MI_QUIT};

// Every item of the set is added to the bar, and then the bar is laid out once at the end.
template <std::size_t N>
void ShowSet(const int (&set)[N]) {
  for (int id : set) MN_AddMenu(0, MenuItems[id]);
  MN_LayoutMenus();
}

// The selection is cleared before the items are taken off the bar.
template <std::size_t N>
void HideSet(const int (&set)[N]) {
  MN_ClearSelection();
  for (int id : set) MN_RemoveMenu(0, static_cast<unsigned char>(id));
}

}  // namespace

// This must run before any Show call, because ShowSet reads these slots. Each item is created once
// and reused by both sets. The main and game sets share Info and Quit.
void CreateMenus() {
  for (const MenuItemText& item : MenuTable)
    MenuItems[item.id] =
        MN_NewMenu(item.text, item.message, item.shortcut, static_cast<unsigned char>(item.id), 0);
}

// DestroyMenus skips slots that are already null, so calling it twice frees nothing twice.
void DestroyMenus() {
  for (const MenuItemText& item : MenuTable) {
    Menu*& menu = MenuItems[item.id];
    if (!menu) continue;
    // An item on the bar is taken off it first, so the bar keeps no pointer to it.
    if (MN_FindMenu(static_cast<unsigned char>(item.id)) == menu)
      MN_RemoveMenu(0, static_cast<unsigned char>(item.id));
    MN_FreeMenu(menu);
    menu = nullptr;
  }
}

void ShowMainMenus() { ShowSet(MainMenuSet); }
void HideMainMenus() { HideSet(MainMenuSet); }
void ShowGameMenus() { ShowSet(GameMenuSet); }
void HideGameMenus() { HideSet(GameMenuSet); }
