#include "tests/soak/script_generator.h"

#include <cstdio>
#include <string>
#include <vector>

namespace soak {
namespace {

// splitmix64: tiny, fast and the same everywhere.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x5EEDull) {}

  std::uint32_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
  }
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Percent(int p) { return Below(100) < p; }
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[Below(static_cast<int>(items.size()))];
  }
  // Index of a weighted choice.
  int Weighted(const std::vector<int>& weights) {
    int total = 0;
    for (int w : weights) total += w;
    int roll = Below(total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
      if (roll < weights[i]) return static_cast<int>(i);
      roll -= weights[i];
    }
    return 0;
  }

 private:
  std::uint64_t state_;
};

const std::vector<std::string> PlayerNames = {
    "Alice", "Bob",        "Carol",      "dave",           "Eve & Mallory", "X",
    "Zoe 2", "  spaced  ", "Ms. O'Neil", "100%",           "Player 3",      "a-b_c",
    "Fran",  "~!@$^*()",   "Q",          "the Quizmaster", "%s%s%s%n",      "%d%x%p",
    "&&&",   "&"};

const std::vector<std::string> TypedAnswers = {
    "lion",
    "Jupiter",
    "rembrandt",
    "cheese",
    "1492",
    "seven",
    "7",
    "the roots",
    "a short japanese poem",
    "Paris",
    "x",
    "sri lanka",
    "backgammon",
    "asteroid belt",
    "Phelps",
    "the",
    "George Washington",
    "twenty one",
    "21",
    "H2O",
    "...",
    "%s%n%s",
    "one two three four five six seven eight nine ten eleven twelve"};

// Keys of every kind, for noise. Esc and the Ctrl/Alt+Esc exits are left to
// the steps that mean them.
const std::vector<std::string> NoiseKeys = {
    "a",     "b",     "c",      "d",     "e",      "f",      "g",           "h",         "t",
    "z",     "0",     "5",      "9",     "Space",  "Enter",  "Tab",         "Shift+Tab", "BkSp",
    "Up",    "Down",  "Left",   "Right", "Home",   "End",    "PgUp",        "PgDn",      "Ins",
    "Del",   "F2",    "F5",     "F10",   "F12",    "Alt+A",  "Alt+C",       "Alt+E",     "Alt+O",
    "Alt+T", "Alt+F", "Alt+X",  "Alt+Z", "Ctrl+A", "Ctrl+Z", "Shift+A",     "Pad5",      "PadEnter",
    "Pad+",  "NumLk", "CapsLk", "?",     "&",      "Alt+1",  "Ctrl+Alt+Del"};

const std::vector<std::string> HelpKeys = {"Down", "Up",  "PgDn",  "PgUp",  "Tab",   "Enter",
                                           "Home", "End", "Alt+N", "Alt+P", "Alt+T", "Space"};

// What the generator believes about the program. A random step can make the
// belief wrong; the script goes on regardless, which is part of the test.
struct Belief {
  int level = 1;  // the defaults play Intermediate
  bool gambling = false;
  bool timed = false;
  int playerIndex = 1;  // the player-count group starts on two players
  bool saved = false;
  bool ended = false;  // the script has asked the program to end
};

enum class Outcome { GoesOn, GameEnded, ProgramEnded };

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : dice_(seed) {}

  std::vector<std::string> Run() {
    std::vector<std::string> scripts;
    const int sessions = 1 + dice_.Weighted({7, 2, 1});
    for (int s = 0; s < sessions; ++s) {
      text_.clear();
      belief_.ended = false;
      belief_.playerIndex = 1;  // a new run starts the group afresh
      StartWindow();
      if (s > 0 && belief_.saved && dice_.Percent(60)) LoadGame();
      const int episodes = dice_.Between(1, 6);
      for (int i = 0; i < episodes && !belief_.ended; ++i) Episode(s == 0 && i == 0);
      if (!belief_.ended) Ending();
      scripts.push_back(text_);
    }
    return scripts;
  }

 private:
  // ---- script lines ----
  void Key(const std::string& name) { text_ += "key " + name + "\n"; }
  // A hot key flashes its control for a few ticks, and keys typed meanwhile
  // are dropped; mostly the script waits for the flash, sometimes not.
  void HotKey(const std::string& name) {
    Key(name);
    Wait(dice_.Percent(90) ? dice_.Between(6, 9) : dice_.Between(0, 3));
  }
  void Keys(const std::string& name, int times) {
    for (int i = 0; i < times; ++i) Key(name);
  }
  void Type(const std::string& text) {
    if (!text.empty()) text_ += "type " + text + "\n";
  }
  void Wait(int ticks) { text_ += "wait " + std::to_string(ticks) + "\n"; }
  void Click(int x, int y, bool right = false) {
    text_ += "click " + std::to_string(x) + " " + std::to_string(y) + (right ? " right\n" : "\n");
  }
  // A click somewhere in the rectangle. The coordinates are drawn one after
  // the other: the order in which function arguments are evaluated differs
  // between compilers, and the scripts must not.
  void ClickIn(int left, int right, int top, int bottom, bool mayBeRight = false) {
    const int x = dice_.Between(left, right);
    const int y = dice_.Between(top, bottom);
    const bool rightButton = mayBeRight && dice_.Percent(20);
    Click(x, y, rightButton);
  }
  void Drag(int x0, int y0, int x1, int y1) {
    text_ += "press " + std::to_string(x0) + " " + std::to_string(y0) + "\n";
    text_ += "move " + std::to_string((x0 + x1) / 2) + " " + std::to_string((y0 + y1) / 2) + "\n";
    text_ += "release " + std::to_string(x1) + " " + std::to_string(y1) + "\n";
  }

  // A click somewhere: mostly where the question window and dialogs are,
  // sometimes on the menu bar or the status line, sometimes anywhere.
  void RandomClick() {
    switch (dice_.Weighted({6, 2, 1, 2})) {
      case 0:
        ClickIn(20, 619, 30, 230);
        break;
      case 1:
        ClickIn(0, 639, 0, 349, true);
        break;
      case 2:
        ClickIn(0, 639, 338, 349);
        break;
      default: {
        const int x0 = dice_.Between(0, 639), y0 = dice_.Between(0, 349);
        const int x1 = dice_.Between(-20, 660), y1 = dice_.Between(-20, 370);
        Drag(x0, y0, x1, y1);
        break;
      }
    }
  }

  void Noise(int count) {
    for (int i = 0; i < count; ++i) {
      if (dice_.Percent(30)) {
        RandomClick();
      } else {
        Key(dice_.Pick(NoiseKeys));
      }
      if (dice_.Percent(50)) Wait(dice_.Between(1, 6));
    }
  }

  // Now and then, clicks and keys inside the dialog that is open: its
  // controls, the gaps between them and the space around it.
  void DialogNoise() {
    if (!dice_.Percent(25)) return;
    static const std::vector<std::string> keys = {
        "Tab", "Shift+Tab", "Up", "Down", "Left", "Right", "Home", "End", "PgDn", "x", "7"};
    for (int i = dice_.Between(1, 4); i > 0; --i) {
      switch (dice_.Weighted({4, 1, 3})) {
        case 0:
          ClickIn(120, 520, 30, 320);
          break;
        case 1: {  // a double click
          const int x = dice_.Between(120, 520), y = dice_.Between(30, 320);
          Click(x, y);
          Click(x, y);
          break;
        }
        default:
          Key(dice_.Pick(keys));
          break;
      }
      Wait(dice_.Between(1, 7));
    }
  }

  // Closes a message or the result of a question.
  void Acknowledge() {
    switch (dice_.Weighted({8, 1, 1})) {
      case 0:
        Key("Space");
        break;
      case 1:
        Key("Enter");
        break;
      default:
        ClickIn(0, 639, 20, 330);
        break;
    }
    Wait(3);
  }

  std::string RandomText(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(dice_.Between(32, 126));
    while (!text.empty() && text.front() == ' ') text.front() = 'w';
    return text;
  }

  // ---- the start and the end ----
  void StartWindow() {
    Wait(dice_.Between(1, 4));
    if (dice_.Percent(85)) {
      Key(dice_.Percent(70) ? "Enter" : "Space");
    } else {
      ClickIn(0, 639, 0, 349);
    }
    Wait(3);
  }

  void Ending() {
    belief_.ended = true;
    switch (dice_.Weighted({40, 15, 10, 35})) {
      case 0:
        Key("Esc");
        Wait(3);
        Key("Enter");
        Wait(10);
        break;
      case 1:
        HotKey("Alt+Q");
        Wait(3);
        HotKey("Alt+O");
        Wait(10);
        break;
      case 2:
        Key(dice_.Percent(50) ? "Ctrl+Esc" : "Alt+Esc");
        Wait(10);
        break;
      default:
        break;  // the script's end closes the program
    }
  }

  // ---- the main screen ----
  void Episode(bool first) {
    if (first && dice_.Percent(85)) {
      if (dice_.Percent(50)) DefaultSetup();
      if (NewGame(true)) PlayGame(turns_);
      return;
    }
    const int loadWeight = belief_.saved ? 25 : 8;
    switch (dice_.Weighted({45, 10, loadWeight, 5, 7, 5, 4, 6, 3, 5})) {
      case 0:
        if (NewGame(false)) PlayGame(turns_);
        break;
      case 1:
        DefaultSetup();
        break;
      case 2:
        LoadGame();
        break;
      case 3:
        HotKey("Alt+H");
        Wait(4);
        DialogNoise();
        Key("Enter");
        Wait(4);
        break;
      case 4:
        Browse();
        break;
      case 5:
        Help();
        break;
      case 6:
        HotKey("Alt+I");
        Wait(4);
        Acknowledge();
        break;
      case 7:
        Noise(dice_.Between(1, 6));
        if (dice_.Percent(30)) Wait(dice_.Between(200, 1500));  // the status-line clock turns
        break;
      case 8:  // Quit, thought better of
        Key("Esc");
        Wait(3);
        Key(dice_.Percent(50) ? "Esc" : "Alt+C");
        Wait(3);
        break;
      default:  // a menu item by mouse, then whatever opened is closed
        ClickIn(0, 420, 1, 10);
        Wait(4);
        Key("Esc");
        Wait(3);
        Key("Enter");
        Wait(3);
        break;
    }
  }

  // The option switches of the Setup dialog, by their hot keys.
  // `defaults`: the Setup of the main menu, else a player's own options.
  void SetupToggles(bool defaults) {
    const int count = dice_.Between(0, 4);
    Belief changed = defaults ? belief_ : play_;
    for (int i = 0; i < count; ++i) {
      switch (dice_.Weighted({6, 4, 5, 1, 2, 2, 2, 2, 2, 2, 2, 2})) {
        case 0:
          HotKey("Alt+L");
          changed.level = (changed.level + 1) % 3;
          break;
        case 1:
          HotKey("Alt+N");
          changed.gambling = !changed.gambling;
          break;
        case 2:
          HotKey("Alt+T");
          changed.timed = !changed.timed;
          if (dice_.Percent(60)) {  // the seconds field follows Timed play
            Wait(2);
            Key("Tab");
            Keys("BkSp", 3);
            Type(std::to_string(dice_.Between(2, 25)));
          }
          break;
        case 3:
          HotKey("Alt+S");
          break;
        case 4:
          HotKey("Alt+R");
          break;
        case 5:
          HotKey("Alt+D");
          break;
        case 6:
          HotKey("Alt+M");
          break;
        case 7:
          HotKey("Alt+H");
          break;
        case 8:
          HotKey("Alt+P");
          break;
        case 9:
          HotKey("Alt+W");
          break;
        case 10:
          HotKey("Alt+U");
          break;
        default:
          HotKey("Alt+B");
          break;
      }
      Wait(dice_.Between(1, 6));
    }
    DialogNoise();
    if (dice_.Percent(88)) {
      Key(dice_.Percent(85) ? "Enter" : "Alt+O");
      if (defaults) belief_ = changed;
      play_.level = changed.level;
      play_.gambling = changed.gambling;
    } else {
      Key(dice_.Percent(80) ? "Esc" : "Alt+C");
    }
    Wait(6);
  }

  void DefaultSetup() {
    HotKey("Alt+U");
    Wait(4);
    SetupToggles(true);
  }

  // New Game and the player dialogs; true when a game should now be running.
  bool NewGame(bool first) {
    play_ = belief_;
    HotKey("Alt+N");
    Wait(4);
    if (!first && dice_.Percent(6)) {
      Key("Esc");
      Wait(3);
      return false;
    }
    const int players = first ? dice_.Between(1, 2) : 1 + dice_.Weighted({4, 3, 2, 1});
    const int presses = (players - 1 - belief_.playerIndex + 4) % 4;
    for (int i = 0; i < presses; ++i) {
      HotKey("Alt+P");
      Wait(2);
    }
    belief_.playerIndex = players - 1;

    const int questions = first ? dice_.Between(2, 5) : dice_.Between(1, 6);
    // The count field is the dialog's only edit field: it takes typing
    // without the focus.
    Keys("BkSp", 3);
    if (dice_.Percent(6)) {  // a zero count is refused with a message
      Type(dice_.Percent(50) ? "0" : "000");
      Key("Enter");
      Wait(6);
      Acknowledge();
      Keys("BkSp", 3);
    }
    Type(std::to_string(questions));
    Key("Enter");
    Wait(6);
    if (!first) DialogNoise();

    for (int p = 0; p < players; ++p) {
      if (dice_.Percent(12)) {
        // an empty name becomes "Player n"
      } else if (dice_.Percent(5)) {
        Type(RandomText(dice_.Between(100, 140)));
      } else {
        Type(dice_.Pick(PlayerNames));
      }
      if (dice_.Percent(8)) {  // the player's own options
        HotKey("Alt+S");
        Wait(4);
        SetupToggles(false);
      }
      if (dice_.Percent(5)) {  // a subject off and on again
        Keys("Tab", 2);
        Key("Space");
        Wait(2);
        Key("Space");
        Wait(2);
      }
      if (p > 0 && dice_.Percent(5)) {  // back to the previous player and on again
        HotKey("Alt+P");
        Wait(4);
        Key("Enter");
        Wait(6);
      }
      if (!first) DialogNoise();
      if (!first && dice_.Percent(2)) {
        Key("Esc");
        Wait(4);
        return false;
      }
      Key("Enter");
      Wait(6);
    }
    turns_ = players * questions + dice_.Between(0, 2);
    return true;
  }

  void LoadGame() {
    HotKey("Alt+L");
    Wait(6);
    play_ = belief_;  // the saved players' options are not known here
    if (belief_.saved) {
      PlayGame(dice_.Between(1, 6));
    } else {
      Acknowledge();  // "Sorry, but I couldn't find the saved game ..."
    }
  }

  void Browse() {
    HotKey("Alt+B");
    Wait(4);
    if (dice_.Percent(70)) Key(std::string(1, static_cast<char>('a' + dice_.Below(26))));
    for (int i = dice_.Between(0, 3); i > 0; --i)
      Key(dice_.Pick(std::vector<std::string>{"Down", "Up", "PgDn", "PgUp", "End", "Home"}));
    DialogNoise();
    if (dice_.Percent(80)) {
      Key("Enter");
      Wait(6);
      for (int i = dice_.Between(0, 5); i > 0; --i) {
        switch (dice_.Weighted({3, 2, 2, 2, 1})) {
          case 0:
            HotKey("Alt+N");
            break;
          case 1:
            HotKey("Alt+P");
            break;
          case 2:
            Key(dice_.Percent(50) ? "t" : "a");
            Wait(25);
            Acknowledge();
            break;
          case 3:
            HotKey("Alt+R");
            Wait(3);
            Acknowledge();
            break;
          default:
            RandomClick();
            break;
        }
        Wait(dice_.Between(1, 4));
      }
      Key("Esc");  // back to the list
      Wait(4);
    }
    Key("Esc");
    Wait(4);
  }

  void Help() {
    Key("F1");
    Wait(4);
    for (int i = dice_.Between(0, 6); i > 0; --i) {
      Key(dice_.Pick(HelpKeys));
      Wait(dice_.Between(1, 3));
    }
    DialogNoise();
    Key("Esc");
    Wait(4);
  }

  // ---- a game ----
  void PlayGame(int turns) {
    for (int t = 0; t < turns; ++t) {
      const Outcome outcome = Turn();
      if (outcome == Outcome::ProgramEnded) return;
      if (outcome == Outcome::GameEnded) break;
    }
    EndOfGame();
  }

  // The end message ("That's all folks..." or the high score), then the
  // high-score table.
  void EndOfGame() {
    Acknowledge();
    Wait(3);
    Key("Enter");
    Wait(6);
  }

  Outcome Turn() {
    const int distractions = dice_.Weighted({10, 6, 3, 1});
    for (int i = 0; i < distractions; ++i) {
      const Outcome outcome = Distraction();
      if (outcome != Outcome::GoesOn) return outcome;
    }
    if (play_.gambling && dice_.Percent(70)) Stake();
    Answer();
    Wait(dice_.Percent(85) ? dice_.Between(20, 30) : dice_.Between(1, 19));
    Acknowledge();
    return Outcome::GoesOn;
  }

  void Stake() {
    HotKey("Alt+N");
    Keys("BkSp", 3);
    static const std::vector<int> Stakes = {1, 5, 10, 50, 99, 100, 0, 101, 999};
    if (dice_.Percent(90)) Type(std::to_string(dice_.Pick(Stakes)));
    Wait(1);
  }

  void TypedAnswer() {
    // A click in the answer field takes the focus back from the points field.
    if (play_.gambling) ClickIn(150, 500, 120, 128);
    Type(dice_.Percent(90) ? dice_.Pick(TypedAnswers) : RandomText(dice_.Between(1, 140)));
    Key("Enter");
  }

  void Answer() {
    // Mostly what the level asks for, sometimes anything.
    const int form = dice_.Percent(75) ? play_.level : dice_.Between(0, 3);
    switch (form) {
      case 0:
        Key(dice_.Percent(50) ? "t" : "f");
        break;
      case 1:
        Key(std::string(1, static_cast<char>('a' + dice_.Below(dice_.Percent(80) ? 4 : 8))));
        break;
      case 2:
        TypedAnswer();
        break;
      default:
        RandomClick();
        Wait(2);
        Key(dice_.Pick(NoiseKeys));
        break;
    }
  }

  Outcome Distraction() {
    switch (dice_.Weighted({12, 6, 6, 8, 10, 4, 5, 6, 4, 3, 3, 1, 10, 12, 4})) {
      case 0:  // hint
        HotKey("Alt+H");
        Wait(dice_.Between(3, 8));
        Acknowledge();
        break;
      case 1:  // reference
        HotKey("Alt+R");
        Wait(3);
        Acknowledge();
        break;
      case 2:  // icon bonus: a typed answer, its result
        HotKey("Alt+U");
        Wait(6);
        TypedAnswer();
        Wait(25);
        Acknowledge();
        break;
      case 3:  // pause
        HotKey("Alt+P");
        Wait(dice_.Percent(80) ? dice_.Between(1, 80) : dice_.Between(80, 400));
        if (dice_.Percent(70))
          Key(dice_.Percent(50) ? "Space" : "x");
        else
          RandomClick();
        Wait(3);
        break;
      case 4:  // save, overwriting an older save or not
        HotKey("Alt+S");
        Wait(6);
        if (belief_.saved) {
          Key(dice_.Percent(70) ? "Enter" : "Esc");
          Wait(6);
        }
        belief_.saved = true;
        break;
      case 5:  // about box
        HotKey("Alt+I");
        Wait(4);
        Acknowledge();
        break;
      case 6:  // help
        Help();
        break;
      case 7:  // Stop, then Cancel
        Key("Esc");
        Wait(3);
        Key(dice_.Weighted({3, 1, 1}) == 0 ? "Esc" : dice_.Percent(50) ? "Enter" : "Alt+C");
        Wait(3);
        break;
      case 8:  // Stop
        Key("Esc");
        Wait(3);
        HotKey("Alt+O");
        Wait(25);
        Acknowledge();
        return Outcome::GameEnded;
      case 9:  // Stop with Save
        Key(dice_.Percent(50) ? "Esc" : "Alt+G");
        Wait(3);
        HotKey("Alt+S");
        Wait(6);
        if (belief_.saved) {
          if (dice_.Percent(30)) {
            Key("Esc");
            Wait(6);
            return Outcome::GoesOn;
          }
          Key("Enter");
          Wait(6);
        }
        belief_.saved = true;
        Wait(25);
        Acknowledge();
        return Outcome::GameEnded;
      case 10:  // Quit, then Cancel
        HotKey("Alt+Q");
        Wait(3);
        Key(dice_.Percent(50) ? "Esc" : "Alt+C");
        Wait(3);
        break;
      case 11:  // Quit: a high score is shown first, then the program ends
        HotKey("Alt+Q");
        Wait(3);
        HotKey("Alt+O");
        Wait(25);
        Acknowledge();
        Key("Enter");
        Wait(10);
        belief_.ended = true;
        return Outcome::ProgramEnded;
      case 12:  // a long wait: a timed question may run out
        Wait(dice_.Percent(50) ? dice_.Between(30, 200) : dice_.Between(200, 700));
        break;
      case 13:
        Noise(dice_.Between(1, 3));
        break;
      default:  // the game's menu by mouse, then Esc closes what opened
        ClickIn(0, 400, 1, 10);
        Wait(4);
        Key("Esc");
        Wait(3);
        break;
    }
    return Outcome::GoesOn;
  }

  Dice dice_;
  Belief belief_;  // the defaults, kept in the settings file
  Belief play_;    // the game being played: its level and gambling
  std::string text_;
  int turns_ = 0;
};

}  // namespace

std::vector<std::string> MakeScripts(std::uint32_t seed) { return Generator(seed).Run(); }

GameVariant MakeVariant(std::uint32_t seed) {
  Dice dice(seed ^ 0x7A41u);
  GameVariant variant;
  for (const char* optional : {"BRAINLRK.PCX", "BRAINLRK.BLI", "ADVELIM.TXT"})
    if (dice.Percent(8)) variant.leftOut.push_back(optional);
  variant.damageBetweenSessions = dice.Percent(25);
  // Budgets that still let the program start, down to where the question
  // cache no longer fits.
  static const std::vector<long> heaps = {0, 0, 0, 0, 0, 0, 420000, 480000, 540000};
  variant.heap = dice.Pick(heaps);
  // Every switch and every way of writing one, now and then.
  static const std::vector<std::string> switches = {
      "+HEAP", "/nomouse", "-POLLMOUSE", "?PollKeyboard", "+GRAPHICS", "/SCREENSHOTS", "-forcepic"};
  for (const std::string& option : switches)
    if (dice.Percent(6)) variant.switches.push_back(option);
  return variant;
}

std::string MakeClockStart(std::uint32_t seed) {
  Dice dice(seed ^ 0xC10Cu);
  char text[32];
  switch (dice.Weighted({8, 1, 1})) {
    case 0: {
      const int year = dice.Between(1992, 2040), month = dice.Between(1, 12);
      const int day = dice.Between(1, 28), hour = dice.Between(0, 23);
      const int minute = dice.Between(0, 59), second = dice.Between(0, 59);
      std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                    minute, second);
      break;
    }
    case 1:
      std::snprintf(text, sizeof text, "2026-06-30 23:59:%02d", dice.Between(0, 59));
      break;
    default:
      std::snprintf(text, sizeof text, "2026-12-31 23:59:%02d", dice.Between(0, 59));
      break;
  }
  return text;
}

}  // namespace soak
