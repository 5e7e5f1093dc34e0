/*
 * Tests text measuring and drawing and the font loader. TextTest uses the GfxTest fixture and the
 * font that is current after DR_Startup. It checks widths, fatal messages for bad characters or
 * pen positions, pixel-exact drawing at every bit offset, the text box and the dirty list.
 * FontFileTest works in a scratch folder instead: it writes FONT1.EGA byte by byte, calls
 * DRL_LoadFonts directly, and compares the fatal messages that LB_ThrowOnExit raises as
 * exceptions.
 */
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "lib/font_file.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using TextTest = GfxTest;

// Widths are indexed from character 32, so 'A' reads widths[33]. Empty text, a null pointer and
// the NUL character all measure 0.
TEST_F(TextTest, MeasureAddsAdvanceWidths) {
  const DR_Font& font = *DR_CurrentFont;
  EXPECT_EQ(DR_MeasureString("Ab"), font.widths['A' - 32] + font.widths['b' - 32]);
  EXPECT_EQ(DR_MeasureString(""), 0);
  EXPECT_EQ(DR_MeasureString(nullptr), 0);
  EXPECT_EQ(DR_MeasureChar('\0'), 0);
  EXPECT_EQ(DR_MeasureChar('W'), font.widths['W' - 32]);
}

// Tab, newline and bytes of 0x80 and above fall outside 32 to 127, the range the 96-entry width
// table covers. Drawing must fail with the same DR_MeasureString message.
TEST_F(TextTest, IllegalCharactersAreFatalWhenMeasuredOrDrawn) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {{"a\tb", "DR_MeasureString: Illegal char 0x09"},
               {"line\n", "DR_MeasureString: Illegal char 0x0a"},
               {"\x80", "DR_MeasureString: Illegal char 0x80"},
               {"caf\xe9", "DR_MeasureString: Illegal char 0xe9"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FatalMessageOf([&] { DR_MeasureString(c.text); }), c.message);
    // A pen at y 50 keeps the negative-y check out of the way, so only the illegal character can
    // end the draw.
    DR_PenY = 50;
    EXPECT_EQ(FatalMessageOf([&] { DR_DrawString(c.text); }), c.message);
  }
}

// Start positions 100 to 107 cover every bit offset within a byte column. The split after 9
// characters must leave the pen and every pixel of a page pre-filled with colour 1 exactly as one
// call would.
TEST_F(TextTest, TwoHalvesDrawExactlyAsOneString) {
  const char* whole = "Brainlark: Quiz & j{W}!";
  const std::size_t cut = 9;
  const std::string first(whole, cut);
  for (int start = 100; start < 108; ++start) {  // every bit position
    std::memset(DR_DrawingPage(), 1, DR_ScreenWidth * DR_ScreenHeight);
    DR_SetTextColor(14);
    DR_PenX = static_cast<std::uint16_t>(start);
    DR_PenY = 40;
    DR_DrawString(whole);
    std::vector<std::uint8_t> once(DR_DrawingPage(),
                                   DR_DrawingPage() + DR_ScreenWidth * DR_ScreenHeight);
    // The pen after the single call marks where the second half must end, since each call advances
    // it by the width drawn.
    const std::uint16_t endOfWhole = DR_PenX;

    std::memset(DR_DrawingPage(), 1, DR_ScreenWidth * DR_ScreenHeight);
    DR_PenX = static_cast<std::uint16_t>(start);
    DR_DrawString(first.c_str());
    DR_DrawString(whole + cut);
    EXPECT_EQ(DR_PenX, endOfWhole);
    EXPECT_EQ(std::memcmp(once.data(), DR_DrawingPage(), once.size()), 0) << "start " << start;
  }
}

// A full update first empties the dirty list. Drawing at baseline 30 sets DR_TextBox from (13, 30
// - height) to (13 + width, 30) and advances the pen. Only DR_MarkStringDirty adds the one dirty
// rectangle.
TEST_F(TextTest, StringSetsTextBoxAndAdvancesPenWithoutMarkingDirty) {
  DR_UpdateWholeScreen();
  DR_PenX = 13;
  DR_PenY = 30;
  DR_DrawString("Hi");
  const int w = DR_MeasureString("Hi");
  const int h = DR_CurrentFont->height;
  EXPECT_EQ(DR_PenX, 13 + w);
  EXPECT_EQ(DR_TextBox.x0, 13);
  EXPECT_EQ(DR_TextBox.y0, 30 - h);
  EXPECT_EQ(DR_TextBox.x1, 13 + w);
  EXPECT_EQ(DR_TextBox.y1, 30);
  EXPECT_EQ(DR_DirtyList.count, 0);
  DR_MarkStringDirty();
  EXPECT_EQ(DR_DirtyList.count, 1);
}

// Empty text leaves a zero-width box, and marking that box dirty adds no rectangle.
TEST_F(TextTest, EmptyStringLeavesPenAndMarksNothing) {
  DR_UpdateWholeScreen();
  DR_PenX = 77;
  DR_PenY = 20;
  DR_DrawString("");
  EXPECT_EQ(DR_PenX, 77);
  EXPECT_EQ(DR_TextBox.x0, DR_TextBox.x1);
  DR_MarkStringDirty();
  EXPECT_EQ(DR_DirtyList.count, 0);
}

// On a page filled with 6, only the ink colour 15 may appear, and only inside the glyph's advance
// and the rows from baseline minus height up to the baseline. More than 5 inked pixels shows the
// "I" was actually drawn.
TEST_F(TextTest, TextOnlyInksItsPixels) {
  std::memset(DR_DrawingPage(), 6, DR_ScreenWidth * DR_ScreenHeight);
  DR_SetTextColor(15);
  DR_PenX = 0;
  DR_PenY = 20;
  DR_DrawString("I");
  int ink = 0;
  for (int y = 0; y < DR_ScreenHeight; ++y) {
    for (int x = 0; x < DR_ScreenWidth; ++x) {
      const std::uint8_t p = Drawn(x, y);
      ASSERT_TRUE(p == 6 || p == 15);
      if (p == 15) {
        ++ink;
        EXPECT_LT(x, DR_MeasureString("I"));
        EXPECT_GE(y, 20 - DR_CurrentFont->height);
        EXPECT_LT(y, 20);
      }
    }
  }
  EXPECT_GT(ink, 5);
}

// A baseline at height - 1 puts the glyph's top row at -1, which is fatal. Two hundred "W" are too
// wide for the composing buffer.
TEST_F(TextTest, MisplacedOrOversizedTextIsFatal) {
  DR_PenX = 0;
  DR_PenY = static_cast<std::int16_t>(DR_CurrentFont->height - 1);
  EXPECT_EQ(FatalMessageOf([] { DR_DrawString("x"); }), "DR_DrawString: Negative y");
  DR_PenY = 100;
  const std::string longText(200, 'W');
  EXPECT_EQ(FatalMessageOf([&] { DR_DrawString(longText.c_str()); }),
            "DR_DrawString: String too large");
  // The composing buffer is 84 bytes a row: a string's bytes and a glyph
  // row's must stay below it. With 3-byte glyph rows, 640 pixels fit and
  // 641 do not.
  ASSERT_EQ(DR_CurrentFont->bytesPerRow, 3);
  // Both strings are 58 "W" plus one character; they measure 640 and 641, so the limit falls
  // between those two pixel widths.
  const std::string fits = std::string(58, 'W') + "`";
  const std::string over = std::string(58, 'W') + "i";
  ASSERT_EQ(DR_MeasureString(fits.c_str()), 640);
  ASSERT_EQ(DR_MeasureString(over.c_str()), 641);
  DR_PenX = 0;
  EXPECT_EQ(FatalMessageOf([&] { DR_DrawString(fits.c_str()); }), "");
  DR_PenX = 0;
  EXPECT_EQ(FatalMessageOf([&] { DR_DrawString(over.c_str()); }),
            "DR_DrawString: String too large");
  // Only font 0 is accepted here; asking for font 1 is fatal.
  EXPECT_EQ(FatalMessageOf([] { DR_SetFont(1); }), "DR_SetFont: Illegal font number");
}

// The shipped font keeps the promises the renderer relies on.
TEST_F(TextTest, ShippedFontInkStaysInsideAdvanceAndClearOfTheRightEdge) {
  // For every glyph, each set bit of the unshifted copy must lie left of the character's width and
  // left of the row's last 7 bits. A copy shifted by up to 7 bits then keeps all its ink within
  // the row.
  const DR_Font& font = *DR_CurrentFont;
  EXPECT_GE(font.height, 12);
  EXPECT_LE(font.height, 16);
  for (int ch = 0; ch < 96; ++ch) {
    for (int r = 0; r < font.height; ++r) {
      for (int x = 0; x < font.bytesPerRow * 8; ++x) {
        const std::uint8_t byte = font.copies[0][(ch * font.height + r) * font.bytesPerRow + x / 8];
        if (byte & (0x80 >> (x % 8))) {
          EXPECT_LT(x, font.widths[ch]) << "char " << ch + 32 << " row " << r;
          EXPECT_LT(x, font.bytesPerRow * 8 - 7) << "char " << ch + 32;
        }
      }
    }
  }
  // The starting baseline is height minus descent, so the first line's glyphs begin at row 0.
  EXPECT_EQ(DR_PenY, font.height - font.descent);
}

// Each test gets its own folder named after the process id as the current directory, and BL_DATA
// is cleared. TearDown restores the old folder and BL_DATA and removes the scratch files.
class FontFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LB_SetExitHandler(LB_ThrowOnExit);
    dir_ = std::filesystem::temp_directory_path() / ("bl_font_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    if (const char* data = std::getenv("BL_DATA")) data_ = data;
    unsetenv("BL_DATA");
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
    if (!data_.empty()) setenv("BL_DATA", data_.c_str(), 1);
  }
  // Writes height, 0, bytes per row, 0 and a descent of 2, then 96 widths of 5 and glyphBytes zero
  // bytes. A full font needs 96 * height * bytesPerRow glyph bytes, so short counts leave it
  // truncated.
  void WriteFont(int height, int bytesPerRow, std::size_t glyphBytes) {
    std::ofstream out("FONT1.EGA", std::ios::binary);
    const unsigned char header[6] = {
        static_cast<unsigned char>(height), 0, static_cast<unsigned char>(bytesPerRow), 0, 2, 0};
    out.write(reinterpret_cast<const char*>(header), 6);
    out << std::string(96, '\5') << std::string(glyphBytes, '\0');
  }
  std::filesystem::path dir_, old_;
  std::string data_;
};

// A missing file is reported first. Each case then rewrites the file and expects the message to
// begin with the given text. -3 & 0xFF writes the byte 253, which the message shows read as 253
// rows. Fourteen rows of 2 bytes need 2688 glyph bytes, so 100 is truncated.
TEST_F(FontFileTest, LoaderRejectsMissingOversizedAndTruncatedFilesSayingWhy) {
  EXPECT_EQ(FatalMessageOf([] { DRL_LoadFonts(); }), "Couldn't open FONT1.EGA");
  const struct {
    int height, bytesPerRow;
    std::size_t glyphBytes;
    const char* message;
  } cases[] = {
      {32, 2, 0, "Font FONT1.EGA is too large: glyphs of 32 rows; the format allows at most 31"},
      {14, 8, 0, "Font FONT1.EGA is too large: glyph rows of 8 bytes; the format allows at most 7"},
      {14, 0, 0, "Font FONT1.EGA is damaged: glyph rows of 0 bytes; they need 1 at least"},
      {-3 & 0xFF, 2, 0, "Font FONT1.EGA is too large: glyphs of 253 rows"},
      {14, 2, 100, "Font FONT1.EGA is truncated: it ends before its glyphs do"},
  };
  for (const auto& c : cases) {
    WriteFont(c.height, c.bytesPerRow, c.glyphBytes);
    const std::string message = FatalMessageOf([] { DRL_LoadFonts(); });
    // An rfind at position 0 that returns 0 means the message starts with the expected text.
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
  }
}

TEST_F(FontFileTest, CopiesArePreShiftedAcrossByteBoundaries) {
  // Eight rows of two bytes per glyph; '!' is 8 pixels wide with ink at its
  // first and last pixel.
  {
    // Header: 10 rows of 2 bytes and a descent of 2. The widths are 4 for space, 8 for '!', 7 for
    // 'W', 0 for the last character and 5 for the rest. Every glyph is zero except the first row
    // of '!', which is 0x81 0x00.
    std::ofstream out("FONT1.EGA", std::ios::binary);
    const unsigned char header[6] = {10, 0, 2, 0, 2, 0};
    out.write(reinterpret_cast<const char*>(header), 6);
    std::string widths =
        '\4' + std::string(1, '\10') + std::string(93, '\5') + std::string(1, '\0');
    widths['W' - 32] = 7;
    out << widths;
    std::string glyphs(96 * 10 * 2, '\0');
    glyphs[10 * 2] = static_cast<char>(0x81);
    out << glyphs;
  }
  DRL_LoadFonts();
  const DR_Font& font = *DR_CurrentFont;
  // '!' is glyph 1, so its bytes start at 1 * 10 rows * 2 bytes = 20. Shifting 0x81 0x00 right by
  // one gives 0x40 0x80, and by seven gives 0x01 0x02.
  const long bang = 10 * 2;
  EXPECT_EQ(font.copies[0][bang], 0x81);
  EXPECT_EQ(font.copies[1][bang], 0x40);
  EXPECT_EQ(font.copies[1][bang + 1], 0x80);
  EXPECT_EQ(font.copies[7][bang], 0x01);
  EXPECT_EQ(font.copies[7][bang + 1], 0x02);
  // The new height of 10 and descent of 2 give a baseline of 8, so loading also resets the pen.
  EXPECT_EQ(DR_PenY, 8);
}

// The bundled font with one thing damaged: the loader names the file and
// what is wrong instead of letting the toolkit fail later.
TEST_F(FontFileTest, DamagedFontsAreRefusedWithTheirFault) {
  std::vector<char> good;
  {
    std::ifstream in(std::string(BL_SOURCE_DIR) + "/data/FONT1.EGA", std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(good.size(), static_cast<std::size_t>(LB_FontHeaderBytes));
  const int height = good[0];
  const int bytesPerRow = good[2];
  // 'A' is glyph 33, so its rows start after the header and 33 glyphs of height * bytesPerRow
  // bytes each.
  const long glyphA = LB_FontHeaderBytes + static_cast<long>('A' - 32) * height * bytesPerRow;
  // Keeps the shipped header bytes, which include the width table, rewrites only the height byte,
  // and appends 96 zeroed glyphs of that many rows.
  const auto resized = [&](int rows) {
    std::vector<char> font(good.begin(), good.begin() + LB_FontHeaderBytes);
    font[0] = static_cast<char>(rows);
    font.resize(font.size() + static_cast<std::size_t>(96 * rows * bytesPerRow));
    return font;
  };
  const struct {
    const char* name;
    std::function<std::vector<char>()> font;
    const char* message;  // "" when the font must load
  } cases[] = {
      {"as shipped", [&] { return good; }, ""},
      {"height 0", [&] { return resized(0); }, "glyphs are 0 rows high; the screens need 10 to 16"},
      // A check box's mark sits three pixels inside its one-pixel frame.
      {"height 9", [&] { return resized(9); }, "glyphs are 9 rows high; the screens need 10 to 16"},
      {"height 10", [&] { return resized(10); }, ""},
      // The help viewer's 18 rows and its frame fill the screen's 350 rows.
      {"height 16", [&] { return resized(16); }, ""},
      {"height 17", [&] { return resized(17); },
       "glyphs are 17 rows high; the screens need 10 to 16"},
      {"descent as tall as the glyphs",
       [&] {
         auto f = good;
         // Byte 4 holds the descent; setting it to the full glyph height must be refused.
         f[4] = static_cast<char>(height);
         return f;
       },
       "a descent of"},
      {"width 0",
       [&] {
         auto f = good;
         f[6 + 'A' - 32] = 0;
         return f;
       },
       "character 65 ('A') is 0 pixels wide"},
      {"width 255",
       [&] {
         auto f = good;
         f[6 + 'W' - 32] = static_cast<char>(255);
         return f;
       },
       "character 87 ('W') is 255 pixels wide; glyph rows of 3 bytes hold characters up to 17"},
      {"width 17",
       [&] {
         auto f = good;
         f[6 + 'W' - 32] = 17;
         return f;
       },
       ""},
      // Dialogs are 60 "X" wide at most; 60 of 11 pixels leave no room for their frame.
      {"X of 10",
       [&] {
         auto f = good;
         f[6 + 'X' - 32] = 10;
         return f;
       },
       ""},
      {"X of 11",
       [&] {
         auto f = good;
         f[6 + 'X' - 32] = 11;
         return f;
       },
       "\"X\" is 11 pixels wide; the widest dialogs, 60 columns of \"X\", need it at most 10"},
      // The status window's heading spaces its columns with blanks.
      {"space of 6",
       [&] {
         auto f = good;
         f[6] = 6;
         return f;
       },
       ""},
      {"space of 8",
       [&] {
         auto f = good;
         f[6] = 8;
         return f;
       },
       "the player status window's heading is 668 pixels wide in this font; it has room for 620"},
      {"ink past the width",
       [&] {
         auto f = good;
         f[6 + 'A' - 32] = 2;
         return f;
       },
       "the glyph of character 65 ('A') has ink beyond its width of 2 pixels"},
      {"ink in the last byte",
       [&] {
         auto f = good;
         // Setting the lowest bit of the last byte in A's first row puts ink in the row's final
         // pixel column, past A's width.
         f[glyphA + bytesPerRow - 1] = 1;
         return f;
       },
       "the glyph of character 65 ('A') has ink beyond"},
  };
  for (const auto& c : cases) {
    const std::vector<char> bytes = c.font();
    {
      std::ofstream out("FONT1.EGA", std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string message = FatalMessageOf([] { DRL_LoadFonts(); });
    // An empty message means the font must load. Otherwise the message must carry the "damaged"
    // prefix and contain the case's text somewhere after it.
    if (*c.message == '\0') {
      EXPECT_EQ(message, "") << c.name;
    } else {
      EXPECT_EQ(message.rfind("Font FONT1.EGA is damaged: ", 0), 0u) << c.name << ": " << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
  }
}

}  // namespace
