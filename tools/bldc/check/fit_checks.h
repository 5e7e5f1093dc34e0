// Whether a question's texts fit where the game shows them, judged by the
// game's own layout code and font (game/question_layout.h): the question
// window at every level, the result message, the hint and reference
// messages, and the comment line under a result. Each routine returns an
// empty string when the text fits, otherwise what does not fit, where and
// by how much.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lib/text_layout.h"

// The game's font: FILE when given; otherwise FONT1.EGA beside OUTPUT, in
// $BL_DATA, or in the data folder of the source tree bldc was built from.
// False with ERROR saying where it looked. WHERE tells the file used.
bool FindGameFont(const std::string& file, const std::string& output, LB_FontMetrics& font,
                  std::string& where, std::string& error);

std::string QuestionFits(const LB_FontMetrics& font, const std::string& question);

// ANSWERS as stored (the right one last). One message per answer that does
// not fit, by its index; the others stay empty.
std::vector<std::string> AnswersFit(const LB_FontMetrics& font,
                                    const std::vector<std::string>& answers);

// The same, always by laying the answers out at each level (AnswersFit
// takes a shortcut for narrow answers; tests compare the two).
std::vector<std::string> AnswersFitByLayout(const LB_FontMetrics& font,
                                            const std::vector<std::string>& answers);

// A hint or reference; WHAT names it ("the hint").
std::string MessageFits(const LB_FontMetrics& font, const std::string& text, const char* what);

// A line of the about box or the information screen: the label SHOWN is
// centred in a dialog COLUMNS "X" wide (WHERE names it for the message).
std::string DialogLineFits(const LB_FontMetrics& font, const std::string& shown, int columns,
                           const char* where);

// A humor comment named TAG.
std::string CommentFits(const LB_FontMetrics& font, const std::string& text,
                        const std::string& tag);
