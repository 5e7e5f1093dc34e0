// Trivia services send their texts HTML-escaped ("Who&#039;s", "&quot;Q&quot;").
#pragma once

#include <string>
#include <string_view>

// Replaces character references (&#39; &#x27;) and the named entities of
// HTML's Latin-1, symbol and punctuation sets by their UTF-8 characters.
// Anything that is not a known reference is kept as written.
std::string DecodeHtmlEntities(std::string_view text);
