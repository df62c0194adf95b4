/*
 * Pins down how settings text is searched, how the file variant treats its input, and how flags
 * are turned into text and back. Most rules sit in one table, each row pairing a small text with a
 * section, a key and the value that must be found. The file tests add what comes before the
 * search: decoding, a byte-order mark, and paths that cannot be read as a file.
 */
#include "settings/INI_Read_Write.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using INI_Read_Write::GetConfigEntry;

namespace {

struct LookupCase
{
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    const char* expected; // nullptr: the default text
};

} // namespace

TEST(ConfigLookup, FindsValuesByTheFileRules)
{
    // A header or comment counts only from the first character of a line; after a blank, the same
    // text is an ordinary entry. The blank after '=' is dropped only if one stands before it too:
    // "Lang = English" gives "English", but "Lang= English" keeps its leading blank. A search that
    // finds no key in one block goes on to a later block of the same name.
    const LookupCase cases[] = {
        {"letter case never matters", "[Params]\nTextFont=Monaco", "params", "textfont", "Monaco"},
        {"header followed by an entry", "[Version]Lang=Deutsch", "Version", "Lang", "Deutsch"},
        {"blank before a header makes an entry", " [Params]\nX=1", "Params", "X", nullptr},
        {"entry whose key starts with the blank", " [Params]", "", " [Params]", ""},
        {"comment at the first character", "[A]\n;K=1\nK=2", "A", "K", "2"},
        {"blanked ';' is an entry, not a comment", "[A]\n ;K=1", "A", " ;K", "1"},
        {"';' inside a value is kept", "[Params]\nOpen=/skins;old", "Params", "Open", "/skins;old"},
        {"';' after a blank is kept too", "[A]\nK=v ;note", "A", "K", "v ;note"},
        {"one blank each side of '='", "[Version]\nLang = English", "Version", "Lang", "English"},
        {"blank only after '='", "[Version]\nLang= English", "Version", "Lang", " English"},
        {"two blanks before '=' keep one", "[Version]\nLang  =English", "Version", "Lang", nullptr},
        {"trailing blanks of a value stay", "[A]\nK=v  ", "A", "K", "v  "},
        {"key without '=' gives empty text", "[Version]\nLang", "Version", "Lang", ""},
        {"value holds further '='", "[A]\nK=a=b", "A", "K", "a=b"},
        {"key in another section only", "[A]\nK=1\n[B]\nK=2", "B", "K", "2"},
        {"first of two duplicates wins", "[A]\nK=1\nK=2", "A", "K", "1"},
        {"section opened twice is searched on", "[A]\nX=1\n[B]\nY=2\n[A]\nK=3", "A", "K", "3"},
        {"entries before any header", "K=0\n[A]\nK=1", "", "K", "0"},
        {"blank inside brackets belongs to the name", "[ A ]\nK=1", " A ", "K", "1"},
        {"unclosed header names the rest", "[Broken\nK=1", "Broken", "K", "1"},
        {"missing section", "[A]\nK=1", "Z", "K", nullptr},
        {"CR line ends", "[A]\rK=1\rL=2", "A", "L", "2"},
        {"CR LF line ends", "[A]\r\nK=1\r\nL=2", "A", "L", "2"},
        {"mixed line ends", "[A]\r\nK=1\rL=2\nM=3", "A", "M", "3"},
        {"blank lines are skipped", "[A]\n\n   \nK=1", "A", "K", "1"},
    };
    for (const LookupCase& c : cases) {
        // The marker text appears in none of the inputs, so a missing key (nullptr) cannot be
        // confused with a key found with an empty value.
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : QStringLiteral("<default>");
        // GetConfigEntry takes the key before the section, the reverse of the table's columns.
        EXPECT_EQ(GetConfigEntry(QString::fromUtf8(c.text), QString::fromUtf8(c.key),
                                 QString::fromUtf8(c.section), std::nullopt, QStringLiteral("<default>")),
                  expected)
            << c.name;
    }
}

TEST(ConfigLookup, EmptyTextGivesTheDefault)
{
    EXPECT_EQ(GetConfigEntry(QString(), QStringLiteral("K"), QStringLiteral("A"), std::nullopt,
                             QStringLiteral("d")),
              "d");
    // Without a last argument, the default is empty text.
    EXPECT_EQ(GetConfigEntry(QString(), QStringLiteral("K"), QStringLiteral("A")), "");
}

TEST(ConfigLookup, FileVariantReadsUtf8AndDropsTheByteOrderMark)
{
    TestFolders folders;
    const QString path = folders.root() + QStringLiteral("/bom.ini");
    // A byte-order mark before the first header must not hide the header.
    TestFolders::writeFile(path, QStringLiteral("\uFEFF[Version]\nLang=Français"));
    // If the mark stayed, '[' would no longer be the first character and the header would be read
    // as an entry, as after a blank. The ç also shows that the bytes are decoded as UTF-8.
    EXPECT_EQ(GetConfigEntry(QFileInfo(path), QStringLiteral("Lang"), QStringLiteral("Version")),
              QStringLiteral("Français"));
}

TEST(ConfigLookup, FileVariantGivesTheDefaultForAbsentOrUnusableFiles)
{
    TestFolders folders;
    const QString d = QStringLiteral("d");
    // No path at all, a path with no file and a folder all end in the caller's default and not in
    // an error.
    EXPECT_EQ(GetConfigEntry(QFileInfo(), QStringLiteral("K"), QStringLiteral("A"), std::nullopt, d), d);
    EXPECT_EQ(GetConfigEntry(QFileInfo(folders.root() + QStringLiteral("/none.ini")), QStringLiteral("K"),
                             QStringLiteral("A"), std::nullopt, d),
              d);
    // A folder is no settings file.
    EXPECT_EQ(
        GetConfigEntry(QFileInfo(folders.root()), QStringLiteral("K"), QStringLiteral("A"), std::nullopt, d),
        d);
}

TEST(ConfigLookup, Str2BoolIsFalseOnlyForFalseNoAndZero)
{
    // Blanks and tabs around the word are dropped and letter case is ignored, but the whole word
    // must match: "00" and "nope" are true. Empty text is true as well, so a key with no value
    // switches its option on.
    const struct
    {
        const char* text;
        bool expected;
    } cases[] = {
        {"false", false}, {"FALSE", false}, {" No ", false}, {"no", false}, {"0", false},   {"\t0 ", false},
        {"00", true},     {"yes", true},    {"1", true},     {"", true},    {"true", true}, {"nope", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(INI_Read_Write::Str2Bool(QString::fromUtf8(c.text)), c.expected) << c.text;
    // The two texts written here read back correctly through Str2Bool: "1" is true and "0" is
    // false.
    EXPECT_EQ(INI_Read_Write::Bool2Str(true), "1");
    EXPECT_EQ(INI_Read_Write::Bool2Str(false), "0");
}
