/*
 * Checks ToGameText, which turns UTF-8 text into the printable ASCII the game shows and either
 * succeeds or reports what it could not map. It also checks that FoldLatinCharacter's quick path
 * agrees with TransliterateLatin, and that DecodeHtmlEntities decodes only well-formed references.
 * The conversion tests share one table-driven form: each case gives an input and the exact text
 * expected, or a description that must appear in the report of unmappable characters.
 */
#include <gtest/gtest.h>

#include "tools/bldc/read/html_entities.h"
#include "tools/bldc/text/game_text.h"

TEST(GameText, TransliteratesToPrintableAscii) {
  // One conversion: the UTF-8 input and the exact ASCII text ToGameText must return for it.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Caf\xC3\xA9 na\xC3\xAFve", "Cafe naive"},
      {"\xE2\x80\x9CQuoted\xE2\x80\x9D and \xE2\x80\x98single\xE2\x80\x99",
       "\"Quoted\" and 'single'"},
      {"1914\xE2\x80\x93"
       "1918 \xE2\x80\x94 war",
       "1914-1918 - war"},
      {"Stra\xC3\x9F"
       "e, \xC3\x85ngstr\xC3\xB6m, \xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "Strasse, Angstrom, Lodz"},
      {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "Athena"},
      {"  tabs\tand\r\nlines  ", "tabs and lines"},
      {"plain text stays", "plain text stays"},
      // Symbols real question sets carry.
      {"100\u00B0C is 212\u00B0F", "100 degrees C is 212 degrees F"},
      {"a 45\u00BA angle, N\u00BA 5, 2\u00AA", "a 45 degrees angle, No 5, 2a"},
      {"\u00A35, \u20AC3, 50\u00A2, \u00A5100", "GBP 5, EUR 3, 50c, JPY 100"},
      {"5 km\u00B2, 2 m\u00B3, 10\u207B\u00B3 s, H\u2082O", "5 km^2, 2 m^3, 10^-3 s, H2O"},
      {"3\u00BC \u00D7 2 \u00F7 4 \u2248 \u221E", "3 1/4 x 2 / 4 ~ infinity"},
      {"Scrabble\u2122 \u00A9 Hasbro \u00AE", "Scrabble(TM) (C) Hasbro (R)"},
      {"10 \u00B5m, \u2264 5, \u2265 6, \u2260 7, 25\u2103",
       "10 um, <= 5, >= 6, != 7, 25 degrees C"},
      // A Greek letter alone is a symbol and goes by its name.
      {"\u03C0 and the \u03B1-helix, \u03A9 and \u0394", "pi and the alpha-helix, Omega and Delta"},
      // Invisible format characters vanish: direction marks, zero-width
      // spaces and joiners, soft hyphens, a byte-order mark inside a text.
      {"Left\u200E mark\u200F, zero\u200Bwidth, soft\u00ADhyphen, \uFEFFmark",
       "Left mark, zerowidth, softhyphen, mark"},
      {"non\u00A0breaking\u2009thin", "non breaking thin"},
  };
  // A case fails if the conversion reports any unmappable character, even when the returned text
  // still matches; the report is printed so the failure names the refused character.
  for (const Case& c : cases) {
    GameTextResult r = ToGameText(c.in);
    EXPECT_TRUE(r.ok) << c.in << ": " << r.unmappable;
    EXPECT_EQ(r.text, c.out) << c.in;
  }
}

// What real question sets write, read as a reader would.
TEST(GameText, ConversionsReadAsTheWriterMeant) {
  // Same shape as the table above, with inputs that only convert well if the converter follows the
  // conventions of the languages they come from.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"\u201EAnf\u00FChrung\u201C und \u201Aeinfach\u2018", "\"Anfuhrung\" und 'einfach'"},
      {"\u00ABGuillemets\u00BB and \u2039single\u203A", "\"Guillemets\" and 'single'"},
      {"\u00A1Hola! \u00BFQu\u00E9 tal?", "Hola! Que tal?"},
      {"\u03BB and \u039B, \u03BC and \u03BD", "lambda and Lambda, mu and nu"},
      {"37\u00BAC, 37 \u00BAC, a 45\u00BA turn", "37 degrees C, 37 degrees C, a 45 degrees turn"},
      {"N\u00BA 5, 1.\u00BA piso, \u00BAC", "No 5, 1.o piso, degrees C"},
      {"\u20A45 and \u00A35", "GBP 5 and GBP 5"},
      {"Ko\u042Fn and \u0425\u0440\u0443\u0449\u0451\u0432", "KoYan and Khrushchev"},
      {"\u041C\u043E\u0441\u043A\u0432\u0430 and \u0416\u0443\u043A\u043E\u0432",
       "Moskva and Zhukov"},
  };
  for (const Case& c : cases) {
    GameTextResult r = ToGameText(c.in);
    EXPECT_TRUE(r.ok) << c.in << ": " << r.unmappable;
    EXPECT_EQ(r.text, c.out) << c.in;
  }
}

// Latin letters and common signs are folded without the transliterator,
// and come out as it would make them.
TEST(GameText, QuickFoldsAreTheTransliterations) {
  int folded = 0;
  // Scans U+00A0 to U+204F but skips U+0250 to U+1FFF, leaving the Latin-1 and Latin Extended
  // blocks and General Punctuation.
  for (char32_t c = 0xA0; c < 0x2050; ++c) {
    if (c == 0x250) c = 0x2000;
    std::string quick;
    // Only characters the quick fold claims are compared; anything it declines goes to the full
    // transliterator in normal use.
    if (!FoldLatinCharacter(c, quick)) continue;
    ++folded;
    EXPECT_EQ(quick, TransliterateLatin(c)) << "U+" << std::hex << static_cast<unsigned>(c);
  }
  // Without this floor, a quick fold that declined every character would pass the loop without
  // checking anything.
  EXPECT_GT(folded, 250);
}

TEST(GameText, RefusesWhatHasNoPrintableForm) {
  // bad is a substring the report must contain: the code point, followed by the character's name
  // where it has one.
  struct Case {
    const char* in;
    const char* bad;
  } cases[] = {
      {"smile \xF0\x9F\x98\x80", "U+1F600 GRINNING FACE"},
      {"love \u2665 \u200E", "U+2665 BLACK HEART SUIT"},
      {"broken \xC3 byte", "U+FFFD REPLACEMENT CHARACTER"},
      {"bell\x07", "U+0007"},
  };
  for (const Case& c : cases) {
    GameTextResult r = ToGameText(c.in);
    // The partial text is printed so a case that is wrongly accepted shows what it turned into.
    EXPECT_FALSE(r.ok) << c.in << " gave " << r.text;
    EXPECT_NE(r.unmappable.find(c.bad), std::string::npos) << r.unmappable;
    // Named, never shown: the character itself may be invisible.
    for (unsigned char ch : r.unmappable) EXPECT_LT(ch, 0x80) << r.unmappable;
  }
}

TEST(HtmlEntities, DecodesNamedAndNumericReferences) {
  EXPECT_EQ(DecodeHtmlEntities("Who&#039;s &quot;Q&quot; &amp; A&#x21;"), "Who's \"Q\" & A!");
  EXPECT_EQ(DecodeHtmlEntities("Pok&eacute;mon &ndash; &hellip;"),
            "Pok\xC3\xA9mon \xE2\x80\x93 \xE2\x80\xA6");
  // Unknown or malformed references stay as written.
  EXPECT_EQ(DecodeHtmlEntities("AT&T &bogus; &#; & done"), "AT&T &bogus; &#; & done");
  // U+D800 is a UTF-16 surrogate and has no UTF-8 encoding, so the reference is left as written
  // rather than decoded.
  EXPECT_EQ(DecodeHtmlEntities("&#xD800;"), "&#xD800;");
}
