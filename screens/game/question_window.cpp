// DoQuestion: one question in the question window, from reading it to the
// result; in browse mode, a browse word's questions one after another.
#include "screens/game/question_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "db/db.h"
#include "game/answer.h"
#include "game/humor.h"
#include "game/question_layout.h"
#include "game/records.h"
#include "game/savegame.h"
#include "game/score.h"
#include "gfx/clock.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "lib/random.h"
#include "pictures/pictures.h"
#include "screens/game/game_dialogs.h"
#include "screens/game/question_internal.h"
#include "screens/menus/menus.h"
#include "screens/menus/shared_screens.h"
#include "ui/control.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/window.h"

Window* QuestionWindow = nullptr;
int BrowseWordIndex = 0;
int BrowsePosition = 0;
bool QuestionPaused = false;

namespace {

constexpr int TitleSize = 512;  // room for a long name and a long subject
// Shared with RunIconBonus, which keeps a copy because the nested DoQuestion rewrites it.
char TitleText[TitleSize];

constexpr const char* StakeMessage =
    "Sorry, you may only gamble between 1 and 100 points. Resetting to 10 points.";
// The status line while a question that cannot be typed shows its choices
// at the Advanced level.
constexpr const char* ChoicesShownStatus = "Pick one of the answers: this question cannot be typed";

const char* SubjectName(const QuestionRecord* q) {
  // A subject index out of range gives an empty name.
  return q->subject < SubjectCount ? Subjects[q->subject].name : "";
}

void MakeTitle(bool browse, const Player* player, const QuestionRecord* q) {
  if (browse) {
    const auto& word = BrowseWords[BrowseWordIndex];
    // Position 2 of a word with 7 questions reads "(3 of 7)".
    std::snprintf(TitleText, sizeof TitleText, "Browsing on \"%s\" (%d of %d)\n\n%s", word.word,
                  BrowsePosition + 1, word.questionCount, SubjectName(q));
    return;
  }
  const char* label = "";
  if (player && player->bonusKind == BONUS_SCORE) label = "<<Score Bonus>>";
  if (player && player->bonusKind == BONUS_ICON) label = "<<Icon Bonus>>";
  std::snprintf(TitleText, sizeof TitleText, "%s\n%s\n%s", player ? player->name : "", label,
                SubjectName(q));
}

// What the input loop ended with.
struct Outcome {
  // On a timeout both answered and timedOut are set; after Previous or Next, answered and finished
  // are both false and DoQuestion reads the new position.
  bool answered = false;
  bool timedOut = false;
  bool finished = false;  // Cancel in browse mode, or the game was stopped
  bool hintRead = false;
  int choice = 0;  // True = 1 / False = 0, or the chosen position
};

// The icon bonus in the middle of a question: the earlier question of the
// icon is asked at Advanced level, then this one is put back as it was.
void RunIconBonus(Player* player, GameOptions* options, bool browse, bool bonus,
                  const QuestionRecord* q, const GameOptions* copy) {
  // Menus stay off while the nested question runs; the title is kept on the heap, and running out
  // of memory ends the program.
  MN_DisableMenus(1);
  const std::size_t titleLength = std::strlen(TitleText) + 1;
  char* keptTitle = static_cast<char*>(LB_Alloc(titleLength));
  if (!keptTitle) LB_Exit("DoQuestion: Out of memory");
  std::memcpy(keptTitle, TitleText, titleLength);
  const int keptIcon = QWL_CurrentIcon;
  const QWL_TimerState keptTimer = QWL_SaveTimer();
  const std::int64_t keptTime = SD_CalendarSeconds();

  player->bonusKind = BONUS_ICON;
  // With bonusKind BONUS_ICON the nested DoQuestion scores 20 points, plays at Advanced level and
  // picks no icon; QuestionWindow exists, so it neither opens nor closes the window.
  DoQuestion(player->iconQuestion[QWL_IconBonusIcon], false, player, options);
  player->bonusKind = BONUS_NONE;

  std::memcpy(TitleText, keptTitle, titleLength);
  LB_Free(keptTitle);
  QWL_CurrentIcon = keptIcon;
  // Set to -1 and the button disabled, so one question allows one icon bonus.
  QWL_IconBonusIcon = -1;
  BuildQuestionControls(QuestionWindow, TitleText, browse, bonus, q, copy);
  CT_SetDisabled(CT_FindControl(QuestionWindow->controls, QC_ICONBONUS), 1);
  QWL_TimerState timer = keptTimer;
  if (timer.running) {
    // The deadline moves by the time the bonus took: 12 seconds in the bonus adds 12; anyShown
    // false makes the next tick redraw the box.
    timer.deadline += SD_CalendarSeconds() - keptTime;
    timer.anyShown = false;
  }
  QWL_RestoreTimer(timer);
  MN_DisableMenus(0);
  // The controls were rebuilt while the bar was off: its Alt keys are back.
  CT_SettleHotkeys(QuestionWindow->controls);
  WN_RedrawAll();
}

// One countdown step; true when the time ran out.
bool TimerTick(const GameOptions* given) {
  bool warning = false;
  long left = 0;
  if (!UpdateTimer(QuestionWindow, &warning, &left)) return false;
  // The warning sound plays once for each second shown in the warning stretch except 0, and only
  // with sound on.
  if (warning && left != 0 && given->sound) SD_PlaySound(SD_TimeWarningSound);
  Control* box = CT_FindControl(QuestionWindow->controls, QC_TIMEBOX);
  if (box) {
    // WN_SetArea comes before the box's own draw routine runs.
    WN_SetArea(QuestionWindow);
    box->custom(box, CA_DRAW);
  }
  DR_UpdateScreen();
  return left == 0;
}

Outcome RunInput(const QuestionRecord* q, bool browse, bool bonus, Player* player,
                 GameOptions* options, const GameOptions* copy) {
  Outcome out;
  const int count = browse ? BrowseWords[BrowseWordIndex].questionCount : 0;
  for (;;) {
    const int id = WaitQuestionEvent();
    switch (id) {
      // 0 means a poll with no control fired, the moment to advance the countdown.
      case 0:
        if (TimerTick(options)) {
          out.answered = out.timedOut = true;
          return out;
        }
        break;
      case QC_OK:
        out.answered = true;
        return out;
      // WaitQuestionEvent also returns this id when the game was stopped or quit from the menu.
      case QC_CANCEL:
        out.finished = true;
        return out;
      case QC_HINT:
        // The hint is text[1] and the reference text[2]; only the hint is recorded, for scoring.
        ShowLongMessage(q->text[1]);
        out.hintRead = true;
        break;
      case QC_REFERENCE:
        ShowLongMessage(q->text[2]);
        break;
      case QC_ICONBONUS:
        if (player && QWL_IconBonusIcon >= 0) RunIconBonus(player, options, browse, bonus, q, copy);
        break;
      case QC_PREVIOUS:
        // At the first or the last question these buttons do nothing and the loop goes on.
        if (browse && BrowsePosition > 0) {
          --BrowsePosition;
          return out;
        }
        break;
      case QC_NEXT:
        if (browse && BrowsePosition + 1 < count) {
          ++BrowsePosition;
          return out;
        }
        break;
      case QC_TRUE:
      case QC_FALSE:
        out.choice = id == QC_TRUE ? 1 : 0;
        out.answered = true;
        return out;
      default:
        if (id >= QC_FIRSTLETTER && id < QC_FIRSTLETTER + 8) {
          // The letter buttons give positions 0 to 7: id 19 is choice 2.
          out.choice = id - QC_FIRSTLETTER;
          out.answered = true;
          return out;
        }
        break;
    }
  }
}

int ReadStake() {
  const std::string text = QWL_PointsText();
  // Empty or non-numeric text gives 0; 0, 101 or any value outside 1..100 shows the message and
  // gives a stake of 10.
  const int stake = text.empty() ? 0 : std::atoi(text.c_str());
  if (stake < 1 || stake > 100) {
    WN_Printf("%s", StakeMessage);
    return 10;
  }
  return stake;
}

}  // namespace

void OpenQuestionWindow() {
  QuestionWindow =
      WN_NewWindow(nullptr, QL_WindowLeft, QL_WindowTop, QL_WindowRight, QL_WindowBottom, WF_TITLE);
  QuestionWindow->interiorColor = 9;
  QuestionWindow->bevelColor = 1;
}

void CloseQuestionWindow() {
  // The hook goes first, so it cannot tick a timer while the window closes.
  IN_SetEventHook(nullptr);
  QWL_StopTimer();
  if (QuestionWindow) WN_CloseWindow(QuestionWindow);
  QuestionWindow = nullptr;
}

int WaitQuestionEvent() {
  for (;;) {
    const IN_Event event = *IN_GetEvent(EV_ALL);
    const unsigned char item = MN_HandleEvent(&event);
    // A menu item of 0 means the event was not a menu choice; an event aimed at any window but the
    // top one reads as a poll.
    if (item == 0) {
      Window* window = WN_EventWindow(&event);
      if (!window || window != WN_TopWindow()) return 0;
      const int id = CT_DispatchEvent(window->controls, &event);
      // F1 opens help only when no control used the key.
      if (id == 0 && event.type == EV_KEY && event.scan == SC_F1) OpenHelpScreen(event.scan);
      return id;
    }
    bool leave = false;
    switch (item) {
      case MI_INFO:
        OpenAboutScreen();
        break;
      case MI_SAVEGAME:
        SaveGame();
        break;
      case MI_STOPGAME:
        leave = StopGameDialog();
        break;
      case MI_PAUSE:
        // Set during the pause so the event hook leaves the clock alone.
        QuestionPaused = true;
        PauseGame();
        QuestionPaused = false;
        break;
      case MI_QUIT:
        leave = QuitGameDialog();
        break;
      default:
        break;
    }
    MN_ClearSelection();
    DR_UpdateScreen();
    // Only a confirmed stop or quit leaves the loop; other menu items go back to waiting.
    if (leave) return QC_CANCEL;
  }
}

void DoQuestion(int number, bool browse, Player* player, GameOptions* options) {
  // An index out of range, a word with no questions or a negative position returns before anything
  // is drawn.
  if (browse && (BrowseWordIndex < 0 || BrowseWordIndex >= BrowseWordCount ||
                 BrowseWords[BrowseWordIndex].questionCount == 0 || BrowsePosition < 0))
    return;
  GameOptions copy = *options;
  int pointsRight = 10, pointsWrong = 0;
  bool bonus = false;
  if (browse) {
    // The working copy in browse mode: no stake, timer, humor, hint penalty or icon bonus, and
    // hints always allowed.
    copy.selectPoints = copy.timedPlay = copy.humorMode = copy.hintPenalty = copy.iconBonus = 0;
    copy.allowHints = 1;
  }
  if (player && player->bonusKind != BONUS_NONE) {
    bonus = true;
    pointsRight = 20;
    // A bonus is worth 20; an icon bonus also costs 20 when wrong if the player's options set the
    // penalty.
    if (player->bonusKind == BONUS_ICON && options->iconBonusPenalty) pointsWrong = 20;
    copy.selectPoints = 0;
    if (player->bonusKind == BONUS_ICON) copy.level = LEVEL_ADVANCED;
  }
  bool opened = false;
  // The window is opened only when none exists, and closed at the end only if opened here.
  if (!QuestionWindow) {
    MN_PushStatusText("Press F1 for help");
    OpenQuestionWindow();
    opened = true;
  }

  bool done = false;
  while (!done) {
    MN_PushStatusText("Please wait... Reading question.");
    DR_UpdateScreen();
    if (browse) number = BrowseWords[BrowseWordIndex].questions[BrowsePosition];
    QuestionPtr q(DB_ReadQuestion(number));
    ShuffleAnswers(q.get());
    MakeTitle(browse, player, q.get());
    // A question that cannot be answered by typing shows its choices.
    GameOptions played = copy;
    // PlayedLevel can change the level; when it does, the choices are shown and a status line says
    // why.
    played.level = static_cast<std::uint8_t>(PlayedLevel(q.get(), copy.level));
    const bool choicesShown = played.level != copy.level;

    QWL_CurrentIcon = QWL_IconBonusIcon = -1;
    // An icon is picked only for a player with the icon bonus on, outside a bonus, with icons to
    // pick; the button is offered only if that icon already holds a question.
    if (player && options->iconBonus && !bonus && IconCount > 0) {
      QWL_CurrentIcon = LB_RandomBelow(IconCount);
      if (player->iconQuestion[QWL_CurrentIcon] != NoQuestion) QWL_IconBonusIcon = QWL_CurrentIcon;
    }
    BuildQuestionControls(QuestionWindow, TitleText, browse, bonus, q.get(), &played);
    if (browse) {
      const int count = BrowseWords[BrowseWordIndex].questionCount;
      if (BrowsePosition == 0)
        CT_SetDisabled(CT_FindControl(QuestionWindow->controls, QC_PREVIOUS), 1);
      if (BrowsePosition + 1 >= count)
        CT_SetDisabled(CT_FindControl(QuestionWindow->controls, QC_NEXT), 1);
    }
    MN_PopStatus();
    if (choicesShown) MN_PushStatusText(ChoicesShownStatus);
    WN_ShowWindow(QuestionWindow, 1);
    // Only a timed game with a player gets a countdown; otherwise an earlier timer is cleared.
    if (copy.timedPlay && player)
      QWL_StartTimer(copy.timeLimit);
    else
      QWL_StopTimer();

    Outcome out = RunInput(q.get(), browse, bonus, player, options, &played);
    if (out.finished) done = true;

    bool right = false;
    if (out.answered) {
      // With a stake chosen, a right and a wrong answer both count the stake, which is also kept
      // in the player's options.
      if (copy.selectPoints) {
        const int stake = ReadStake();
        options->gamblePoints = static_cast<std::int16_t>(stake);
        pointsRight = pointsWrong = stake;
      }
      // The question just answered becomes the icon's earlier question for a later icon bonus.
      if (player && QWL_CurrentIcon >= 0)
        player->iconQuestion[QWL_CurrentIcon] = static_cast<std::uint16_t>(number);
      if (!out.timedOut) right = JudgeAnswer(q.get(), played.level, out.choice, QWL_AnswerText());
    }
    const char* comment = nullptr;
    if (browse) {
      // In browse mode an answer moves on to the next question, and answering the last one ends
      // the browse.
      if (out.answered && ++BrowsePosition >= BrowseWords[BrowseWordIndex].questionCount)
        done = true;
    } else {
      if (player) {
        ScoreQuestion(player, options, number, right, out.timedOut, out.hintRead, pointsRight,
                      pointsWrong);
        // The comment reads the statistics this answer just changed.
        if (out.answered && copy.humorMode) comment = HumorComment(player);
      }
      done = true;
    }
    // The timer stops before the result shows, so the hook cannot tick behind the result window.
    QWL_StopTimer();
    if (out.answered) ShowQuestionResult(q.get(), right, out.timedOut, options, comment);
    if (choicesShown) MN_PopStatus();
  }
  // Pops the "Press F1 for help" status pushed on opening.
  if (opened) {
    MN_PopStatus();
    CloseQuestionWindow();
  }
}
