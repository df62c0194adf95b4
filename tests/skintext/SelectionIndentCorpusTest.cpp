// Re-indenting keeps its bytes on every real-shaped skin of the test data: the skin as it
// stands, with its indentation taken away, and with it doubled, each by the skin's own step and
// by a tab. The digests were taken from the re-indentation as it stood before it was written in
// slices, so any change of what it writes shows here.

#include "skintext/SelectionIndent.h"
#include "support/TestFolders.h"

#include <QCryptographicHash>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Gives the text back in one of three forms: 0 as it stands, 1 with the leading blanks and tabs of
// each line cut, 2 with them written twice. A line indented by a tab and two blanks starts with
// tab, two blanks, tab, two blanks in form 2.
QString reshaped(const QString& text, int form)
{
    if (form == 0)
        return text;
    // Splitting at the line feed alone leaves a carriage return at the end of its line, where the
    // count below does not take it for indentation, so both kinds of line end come through the
    // join.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        qsizetype n = 0;
        // The size is checked first because a line of blanks only runs n up to its end; form 1
        // then leaves that line empty.
        while (n < line.size() && (line.at(n) == QLatin1Char(' ') || line.at(n) == QLatin1Char('\t')))
            ++n;
        line = form == 1 ? line.mid(n) : line.left(n) + line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TEST(SelectionIndentCorpus, EverySkinOfTheTestDataComesOutAsBefore)
{
    const std::map<QString, std::string> before = {
        {"corpus/booth_panels.xml", "0b7cf7bceaa31bf5c67e6265f35059ec9b419a4f"},
        {"corpus/club_four_decks.xml", "f2c41c0fcd7fd26281d33b07eb22f90082ea22b3"},
        {"corpus/tab_mixer.xml", "a16370e5f63b522f5b5ec2ba039bdb5433ec70ae"},
        {"editor/published_skin.xml", "f521494a10155aea0a8396457145edc649cc1516"},
        {"element/other_types.xml", "b0781099a37b40752938c97dc7c061e74a4e3e13"},
        {"main_window/button_over.xml", "ac49e15f96d4cd68a08a67817cc480b766c468a8"},
        {"main_window/club_skin.xml", "2bc73bf5e0d6c78fd6ca09b655a579adba1c1fff"},
        {"main_window/deck_button.xml", "b723982a22d346f1a1298cbb9a485b975bcd1e8c"},
        {"main_window/edited_elements.xml", "efc962beccedfcdc17922c9cdf5f1e09a812e856"},
        {"main_window/element_parts.xml", "d05cea2deba1d3690d58053708e6f29ba2c546c3"},
        {"main_window/grid_follows_text.xml", "5e77e8e784db84f7aa6239c449fedaa3c2d48c8c"},
        {"main_window/held_elements.xml", "deb2bf96d4591d9e5e76ce978b04e799aae20c55"},
        {"main_window/nested_find.xml", "b22d6bb8147af45bdb90bda3aa774691b03b5e27"},
        {"main_window/new_element_places.xml", "007dd587a8327183663e72f92e1b5067310fa133"},
        {"main_window/published_skin.xml", "a71aed9ca05a40dc700337f8a55d90429216a9db"},
        {"main_window/slider_states.xml", "2238966867a571a4c2c3a88e16ccd52b25ba4c3b"},
        {"main_window/sync_skin.xml", "40dddd788aad5663b94a6cba290ed048e06ead52"},
        {"skin/demo_saved.xml", "3d059c7ce15a770c6620b83e95ab8d7d5f7f128f"},
        {"skin/faulty_skin.xml", "9cb9572d1dc4ac16da30c868f970907b719545dd"},
        {"skin/findings_on_four_lines.xml", "088326942258c3a6d90ab2436c5aea2e9ab7e9d3"},
        {"skin/flat_skin.xml", "c372e5b7e5d8b649f02c8a3ce1729ebbcf0250e2"},
        {"skin/flat_skin_indented.xml", "c372e5b7e5d8b649f02c8a3ce1729ebbcf0250e2"},
        {"skin/named_colours_skin.xml", "d4d7f0a41939889ea765be2bb5dfa0b6fb3de91f"},
        {"skin/published_ampersands.xml", "24edc174a4d0ac5ddb5ee994d53c5728e3567cad"},
        {"skin/published_skin.xml", "d6d0b5538288187482fbca6071cfe0ad27bdb5b3"},
        {"skin/published_skin_relative.xml", "02e63245cf7806f781caf1e8f1f8f775183f2056"},
        {"skin/published_skin_tools.xml", "88c58291763a1f2fa68f39624dbca4e834d4dcab"},
        {"skin/real_skin.xml", "8ce2236b470c4351fd4224e275ceb3d4e97f48b0"},
        {"skin/wrapped_tags_skin.xml", "53d3cd14c347f234cc63bc7fcb6e58a1d85c0094"},
    };
    for (const auto& [name, known] : before) {
        const QString skin = TestFolders::readFile(TestFolders::dataFile(name));
        // An empty skin ends the whole test here, before a digest of nothing could be compared.
        ASSERT_FALSE(skin.isEmpty()) << name.toStdString();
        // One digest takes in six results for each skin, three forms by two steps. The order of
        // both loops is part of the known value: swapping them changes the digest even when Apply
        // writes the same.
        QCryptographicHash digest(QCryptographicHash::Sha1);
        for (int form = 0; form < 3; ++form) {
            const QString text = reshaped(skin, form);
            // The first step is read from the skin as it stands, not from the reshaped text,
            // because form 1 has no indentation left to read a step from.
            for (const QString& step : {SelectionIndent::NewStep(skin), QStringLiteral("\t")})
                digest.addData(SelectionIndent::Apply(text, step).toUtf8());
        }
        // A difference is noted and the loop goes on, so one run names each skin whose bytes
        // changed.
        EXPECT_EQ(digest.result().toHex().toStdString(), known) << name.toStdString();
    }
}
