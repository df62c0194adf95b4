/*
 * Times bracketed markup parsed on its own and a caption painted from such markup. Both cases take
 * their text from one generator, whose paragraph count is the benchmark argument, and prepare it
 * before the timed loop.
 */
#include "controls/BBCodeManager.h"
#include "controls/MarkupCaption.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

QString markup(int paragraphs)
{
    QString text;
    for (int i = 0; i < paragraphs; ++i)
        text += QStringLiteral("[b]Skin[/b] elements [color=navy]with a [i]colour[/i][/color], "
                               "[url=https://example.org/page]a link[/url] and well-known words.\n");
    return text;
}

void BM_ParseMarkup(benchmark::State& state)
{
    const QString text = markup(int(state.range(0)));
    for (auto _ : state) {
        // Built anew each pass: the three appends would otherwise add an entry to each list every
        // time round. Its construction is therefore timed too.
        BBCodeManager manager;
        manager.TextAlign.append(0);
        manager.textfont.append(QStringLiteral("System"));
        manager.TextSize.append(0);
        manager.setText(text, QColor(0, 0, 0));
        benchmark::DoNotOptimize(manager.Words.size());
    }
}
BENCHMARK(BM_ParseMarkup)->Arg(10)->Arg(200);

// A full layout and paint of a multi-line label, as every hover change and text change costs.
void BM_PaintCaption(benchmark::State& state)
{
    MarkupCaption caption;
    caption.resize(400, 600);
    caption.Multiline = true;
    caption.setText(markup(int(state.range(0))));
    caption.show();
    QImage target(caption.size(), QImage::Format_ARGB32);
    for (auto _ : state) {
        // The painter ends with each pass, since an image takes only one active painter at a time.
        QPainter painter(&target);
        caption.Redraw(&painter);
    }
}
BENCHMARK(BM_PaintCaption)->Arg(5)->Arg(40);

} // namespace
