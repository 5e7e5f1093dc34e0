#include <gtest/gtest.h>

#include "tools/bldc/game_text.h"
#include "tools/bldc/html_entities.h"

TEST(GameText, TransliteratesToPrintableAscii) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Caf\xC3\xA9 na\xC3\xAFve", "Cafe naive"},
      {"\xE2\x80\x9CQuoted\xE2\x80\x9D and \xE2\x80\x98single\xE2\x80\x99", "\"Quoted\" and 'single'"},
      {"1914\xE2\x80\x93" "1918 \xE2\x80\x94 war", "1914-1918 - war"},
      {"Stra\xC3\x9F" "e, \xC3\x85ngstr\xC3\xB6m, \xC5\x81\xC3\xB3" "d\xC5\xBA", "Strasse, Angstrom, Lodz"},
      {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "Athena"},
      {"  tabs\tand\r\nlines  ", "tabs and lines"},
      {"plain text stays", "plain text stays"},
  };
  for (const Case& c : cases) {
    GameTextResult r = ToGameText(c.in);
    EXPECT_TRUE(r.ok) << c.in << ": " << r.unmappable;
    EXPECT_EQ(r.text, c.out) << c.in;
  }
}

TEST(GameText, RefusesWhatHasNoPrintableForm) {
  struct Case {
    const char* in;
    const char* bad;
  } cases[] = {
      {"smile \xF0\x9F\x98\x80", "U+1F600 (\xF0\x9F\x98\x80)"},
      {"broken \xC3 byte", "U+FFFD"},
      {"bell\x07", "control character U+0007"},
  };
  for (const Case& c : cases) {
    GameTextResult r = ToGameText(c.in);
    EXPECT_FALSE(r.ok) << c.in << " gave " << r.text;
    EXPECT_NE(r.unmappable.find(c.bad), std::string::npos) << r.unmappable;
  }
}

TEST(HtmlEntities, DecodesNamedAndNumericReferences) {
  EXPECT_EQ(DecodeHtmlEntities("Who&#039;s &quot;Q&quot; &amp; A&#x21;"), "Who's \"Q\" & A!");
  EXPECT_EQ(DecodeHtmlEntities("Pok&eacute;mon &ndash; &hellip;"), "Pok\xC3\xA9mon \xE2\x80\x93 \xE2\x80\xA6");
  // Unknown or malformed references stay as written.
  EXPECT_EQ(DecodeHtmlEntities("AT&T &bogus; &#; & done"), "AT&T &bogus; &#; & done");
  EXPECT_EQ(DecodeHtmlEntities("&#xD800;"), "&#xD800;");
}
