// The help viewer's built-in pages. Each text is one paragraph control:
// "\n" breaks a line, an empty line separates paragraphs.
#include "screens/help.h"

namespace {

// Each page table is read by index from 0 until its {nullptr, nullptr} terminator. PageExists
// probes the next title to enable Next, and BuildPage puts the title into "Help on \"%s\"" in a
// 160-byte buffer. The Basics topic has four pages, so Next is enabled on the first three and
// Previous on the last three.
const HelpPage BasicsPages[] = {
    {"Welcome",
     "Welcome to Brainlark, the quiz game for one to four players!\n\n"
     "Everything in Brainlark can be done with the mouse or with the keyboard. "
     "Most buttons have one letter of their title underlined: hold down Alt and "
     "press that letter to use the button. For example, Alt-N is the same as "
     "clicking on the Next button below.\n\n"
     "Press Alt-N now to read on."},
    {"Getting around (with a mouse)",
     "The menu bar along the top of the screen holds Brainlark's commands. Click "
     "on a menu item to open what it offers.\n\n"
     "Click on a button to make it act. If you press the mouse button on a button "
     "and change your mind, move off it before you let go.\n\n"
     "Click on a check box to turn it on or off. Its little square turns from "
     "green to black and back again: green means the option is selected, black "
     "means it is not."},
    {"Getting around (with the keyboard)",
     "Hold down Alt and press the underlined letter of a control's title to "
     "activate it, just as if you had clicked on it.\n\n"
     "Tab moves from one control to the next (Shift-Tab goes back); the current "
     "control's title is highlighted in white. Press the Space bar to activate "
     "the highlighted control.\n\n"
     "In most dialogs Enter is the same as the OK button and Esc the same as "
     "Cancel."},
    {"Getting around",
     "A control whose title is grey is disabled: it can't be used at the moment, "
     "usually because some other setting doesn't allow it. Controls with black "
     "titles are enabled.\n\n"
     "Sunken boxes are edit fields, where you type text or numbers. Use Delete, "
     "Backspace and the arrow keys to edit what you have typed."},
    {nullptr, nullptr},
};

// There is one page plus the terminator. BuildPage therefore disables both Next, because the next
// title is null, and Previous, because the page is 0.
const HelpPage InfoPages[] = {
    {"Info",
     "The Info menu item opens a window with information about Brainlark: who "
     "made the program and the question database, and the version number of the "
     "program.\n\n"
     "Press Enter or click on OK to close it again."},
    {nullptr, nullptr},
};

// The Setup topic has twelve pages: one introduction and then one page per option. Next stays
// enabled up to the eleventh page. Each text is a single paragraph control, with "\n\n" between
// its paragraphs.
const HelpPage SetupPages[] = {
    {"Setup",
     "The Setup menu item lets you set your regular preferences: the level of "
     "play and the options described on the following pages.\n\n"
     "These preferences are saved, so they are still there the next time you play, "
     "even after you quit Brainlark.\n\n"
     "When you start a new game, each player can also change the settings for "
     "that game alone (see Starting a New Game). Those per-player preferences are "
     "not saved."},
    {"Setup (difficulty level)",
     "Brainlark has three levels of play:\n\n"
     "Beginner - you are shown a question and one answer, and you decide whether "
     "that answer is true or false. A true-or-false question is shown as it "
     "stands: say whether it is true.\n\n"
     "Intermediate - you choose the right answer from several choices, usually "
     "four.\n\n"
     "Advanced - you type in the answer yourself. Spelling, capitals and "
     "punctuation don't have to be perfect. A question that cannot be typed "
     "(\"Which of these...\", or an answer such as \"All of these\") shows its "
     "answers to choose from."},
    {"Setup (Select Points option)",
     "With Select Points on, you gamble on every question: before you answer, "
     "choose how many points to bet, from 1 to 100. A right answer wins the "
     "points you bet, a wrong one loses them.\n\n"
     "With Select Points off, a right answer scores 10 points and a wrong answer "
     "costs nothing."},
    {"Setup (Humor Mode option)",
     "With Humor Mode on, Brainlark makes comments about your performance as you "
     "play: it notices winning streaks, losing streaks and more.\n\n"
     "Turn it off if you'd rather play in peace."},
    {"Setup (Display Answer option)",
     "With Display Answer on, Brainlark shows you the right answer after you "
     "answer a question wrongly, and confirms it when you answer right.\n\n"
     "With it off, you only learn whether you were right or wrong."},
    {"Setup (Randomize option)",
     "With Randomize on, the questions of each category come up in random order, "
     "so every game is different.\n\n"
     "With it off, they come up in the order in which they are stored in the "
     "question database."},
    {"Setup (Sound option)",
     "With Sound on, Brainlark beeps and buzzes: a happy tune for a right answer, "
     "a buzz for a wrong one, a fanfare for a bonus and a warning when time is "
     "running out.\n\n"
     "Turn it off for a quiet game."},
    {"Setup (Timed Play option)",
     "With Timed Play on, each question has a timer, and you must answer before "
     "the time runs out. A question that runs out of time counts as missed.\n\n"
     "Type the number of seconds allowed for each question in the box next to "
     "the option. It can be set from 5 seconds up."},
    {"Setup (Hints option)",
     "With Allow Hints on, the question window has a Hint button. Click on it to "
     "see a hint for the question, when the question has one.\n\n"
     "With it off, no hints are given."},
    {"Setup (Hint Penalty option)",
     "With Hint Penalty on, you lose 5 points for each question on which you "
     "look at the hint.\n\n"
     "This option can only be changed while Allow Hints is on."},
    {"Setup (Repeat Wrong option)",
     "With Repeat Wrong on, questions that were answered incorrectly are used "
     "again, so a missed question may come back later in the game.\n\n"
     "With it off, every question is asked at most once per game."},
    {"Setup (Icon Bonus option)",
     "With Icon Bonus on, each question is shown with a small icon in the upper "
     "right corner of the question window. Try to remember which question went "
     "with which icon!\n\n"
     "When an icon you have seen before comes up again, the Icon Bonus button "
     "lets you try the last question that was shown with that icon. Type in the "
     "answer: if it is right you earn 20 bonus points. With Icon Bonus Penalty "
     "on, a wrong answer costs 20 points."},
    {nullptr, nullptr},
};

// Both pages share the title "Browsing". The window title reads the same on either page, and only
// the enabled state of Previous and Next tells them apart.
const HelpPage BrowsePages[] = {
    {"Browsing",
     "The Browse menu item opens the browse window. On the left it lists words "
     "and numbers that are used in the questions; on the right it shows how many "
     "questions contain each one.\n\n"
     "Scroll through the list with the arrow keys, the Page Up and Page Down keys "
     "or the scroll bar. Type a letter or a digit to jump to the first word that "
     "begins with it."},
    {"Browsing",
     "Choose a word and press the Browse button (or double-click on the word) to "
     "see the questions that contain it, one after the other.\n\n"
     "The questions are shown at the level of play set in Setup. You can answer "
     "them, but no points are scored. Next and Previous move between the "
     "questions; Cancel takes you back to the browse window."},
    {nullptr, nullptr},
};

// This table also repeats one title on both of its pages, so the page screen's title does not
// change when the user presses Next or Previous.
const HelpPage NewGamePages[] = {
    {"Starting a Game",
     "Choose New Game from the menu to start a game. First choose the number of "
     "players, from 1 to 4, and type the number of questions each player will be "
     "asked. Then click on OK.\n\n"
     "Next, a window opens for each player in turn. Type the player's name and "
     "tick the categories the player wants questions from."},
    {"Starting a Game",
     "Customize Setup opens the Setup window for this player and this game only; "
     "your saved preferences return after the game.\n\n"
     "Previous Player goes back to the player before. Cancel abandons the new "
     "game.\n\n"
     "OK accepts the player's settings and goes on to the next player. OK on the "
     "last player starts the game."},
    {nullptr, nullptr},
};

// This is a single page followed by the terminator, so its page screen offers only Topics and
// Cancel as usable buttons.
const HelpPage LoadSavePages[] = {
    {"Loading and Saving Games",
     "Save Game, on the menu during a game, saves the game in progress so that "
     "you can finish it later. If a saved game already exists, Brainlark asks "
     "before it replaces it.\n\n"
     "Load Game resumes the saved game where it was left off.\n\n"
     "There is one saved game for each question database."},
    {nullptr, nullptr},
};

// There are four pages. The last two have their own titles, so the window title changes as the
// user moves through them.
const HelpPage QuestionWindowPages[] = {
    {"The Question Window",
     "During a game, questions are asked in the question window. Its title shows "
     "the player whose turn it is in the upper left and the question's category "
     "in the upper right.\n\n"
     "Below the question are the answer choices, or a box to type the answer "
     "into, depending on the level of play."},
    {"The Question Window",
     "In hint mode the Hint button shows a hint for the question.\n\n"
     "In timed play a timer shows how much time is left to answer.\n\n"
     "The Reference button is enabled when the question has a reference: it "
     "tells where the answer can be found."},
    {"The Player Status Window",
     "Below the question window is the player status window. It lists each "
     "player's name, score and statistics: the question number, the questions "
     "answered right and missed, the hints used and the bonuses won.\n\n"
     "The player whose turn it is is highlighted."},
    {"The Menu",
     "During a game the menu bar offers the game's commands.\n\n"
     "Pause hides the question and stops the clock; it is the only way to stop "
     "the timer in timed play.\n\n"
     "Save Game saves the game, replacing the one saved game of this database. "
     "Stop Game ends the game, and Quit leaves Brainlark."},
    {nullptr, nullptr},
};

// This is the final topic's single page. Like every table here, it must keep its null-title
// terminator, or PageExists would read past the end of the array.
const HelpPage DonePages[] = {
    {"When you're done",
     "After each game the high-score screen shows the top three scores of each "
     "level of play, with the players' names and the dates.\n\n"
     "Quit, on the menu, ends Brainlark. During a game it offers to save the "
     "game first, to cancel, or to quit at once."},
    {nullptr, nullptr},
};

}  // namespace

// The order of this table sets each topic's index, its button id (25 + index) and its button's y
// position (18 + 25 × index). For example, the eighth entry sits at y 193. The label's "&" marks
// the hot-key letter, and the name is put into the button's "Help on" status message. Only the
// first entry gets the F1 shortcut. The null label ends HelpTopics' button loop.
const HelpTopic HelpTopicTable[] = {
    {"&The Basics", "The Basics", BasicsPages},
    {"&Info", "Info", InfoPages},
    {"&Setup", "Setup", SetupPages},
    {"&Browse", "Browse", BrowsePages},
    {"Starting a &New Game", "Starting a New Game", NewGamePages},
    {"&Loading and Saving Games", "Loading and Saving Games", LoadSavePages},
    {"The &Question Window", "The Question Window", QuestionWindowPages},
    {"When you're &done", "When you're done", DonePages},
    {nullptr, nullptr, nullptr},
};
