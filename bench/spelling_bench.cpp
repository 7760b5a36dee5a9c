// Live spelling of a 1 MB body with the real dictionary (Enchant, en_US), against the
// dictionary's own cost: the same words checked one by one in a plain loop over Enchant.
// Also a keystroke in the 1 MB body against one in a 1 KB body. Skipped (with a note)
// where Enchant has no en_US dictionary.
#include "ratio_reporter.h"

#include "core/editor/left_to_right_text.h"
#include "core/spelling/enchant_spell_checker.h"
#include "core/spelling/live_spelling.h"
#include "core/spelling/spelling_words.h"
#include "ui/editor/note_editor.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTest>

#include <enchant.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// A small deterministic generator, so every run checks the same text.
class Sequence
{
public:
    quint32 next(quint32 bound)
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }

private:
    quint32 state = 12345u;
};

// Words of the installed en_US dictionary (without their affix flags).
QStringList dictionaryWords()
{
    QFile file(QStringLiteral("/usr/share/hunspell/en_US.dic"));
    QStringList words;
    if (!file.open(QIODevice::ReadOnly))
        return words;
    file.readLine(); // the count
    while (!file.atEnd()) {
        const QString word = QString::fromUtf8(file.readLine()).trimmed().section(QLatin1Char('/'), 0, 0);
        if (word.size() > 1 && word.front().isLower())
            words << word;
    }
    return words;
}

// About `words` words of prose-like text: a vocabulary of 20,000 dictionary words
// used with a skewed frequency (a few very common, most rare), one word in forty
// misspelled by swapping two letters, in paragraphs of 40 to 100 words.
QString generatedText(int words)
{
    const QStringList all = dictionaryWords();
    QStringList vocabulary;
    Sequence pick;
    for (int i = 0; i < 20000 && !all.isEmpty(); ++i)
        vocabulary << all[int(pick.next(quint32(all.size())))];
    QString text;
    int inParagraph = 0;
    int paragraphLength = 60;
    for (int i = 0; i < words; ++i) {
        // Skewed: the smaller of three picks favours the start of the list.
        quint32 index = pick.next(quint32(vocabulary.size()));
        index = std::min(index, pick.next(quint32(vocabulary.size())));
        index = std::min(index, pick.next(quint32(vocabulary.size())));
        QString word = vocabulary[int(index)];
        if (pick.next(40) == 0 && word.size() > 3)
            std::swap(word[1], word[2]);
        text += word;
        if (++inParagraph == paragraphLength) {
            text += QStringLiteral(".\n");
            inParagraph = 0;
            paragraphLength = 40 + int(pick.next(61));
        } else {
            text += pick.next(12) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
        }
    }
    return text;
}

const QString &largeText()
{
    static const QString text = generatedText(150000);
    return text;
}

const QString &smallText()
{
    static const QString text = generatedText(150);
    return text;
}

// Enchant's own handle on the same dictionary, for the baseline.
struct PlainEnchant
{
    EnchantBroker *broker = enchant_broker_init();
    EnchantDict *dict = enchant_broker_request_dict(broker, "en_US");
    ~PlainEnchant()
    {
        if (dict)
            enchant_broker_free_dict(broker, dict);
        enchant_broker_free(broker);
    }
};

std::unique_ptr<bw::EnchantSpellChecker> americanEnglish()
{
    auto checker = std::make_unique<bw::EnchantSpellChecker>();
    const qsizetype at = checker->languageTags().indexOf(QStringLiteral("en_US"));
    if (at < 0)
        return nullptr;
    checker->setLanguageIndex(int(at));
    return checker;
}

// The editor as the window shows it, laid out.
std::unique_ptr<QTextEdit> shownEditor(int height = 480)
{
    auto editor = std::make_unique<bw::NoteEditor>();
    editor->resize(720, height);
    editor->show();
    return editor;
}

void BM_EnchantPlainLoop(benchmark::State &state)
{
    PlainEnchant enchant;
    if (!enchant.dict) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    // The words live spelling checks, already cut out and encoded: only the
    // dictionary's work is timed.
    std::vector<QByteArray> words;
    QTextDocument document;
    document.setPlainText(largeText());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (const bw::SpellingWord &word : bw::wordsToCheck(text))
            words.push_back(text.mid(word.start, word.length).toUtf8());
    }
    int misspelled = 0;
    for (auto _ : state) {
        misspelled = 0;
        for (const QByteArray &word : words)
            misspelled += enchant_dict_check(enchant.dict, word.constData(), word.size()) > 0 ? 1 : 0;
        benchmark::DoNotOptimize(misspelled);
    }
    state.counters["words"] = double(words.size());
    state.counters["misspelled"] = misspelled;
}

void BM_FirstFullCheck(benchmark::State &state)
{
    const std::unique_ptr<bw::EnchantSpellChecker> checker = americanEnglish();
    if (!checker) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    const std::unique_ptr<QTextEdit> editor = shownEditor();
    qint64 longestSlice = 0;
    size_t marks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new document and nothing remembered: the first check of a freshly shown entry.
        auto *document = new QTextDocument(editor.get());
        document->setPlainText(largeText());
        // The editor frees only the document it made itself; ours goes once replaced
        // (decided before the switch, which may free the first one).
        QTextDocument *previous = editor->document();
        const std::unique_ptr<QTextDocument> replaced(previous->parent() == editor.get() ? previous : nullptr);
        editor->setDocument(document);
        QCoreApplication::processEvents();
        bw::LiveSpelling live(*checker);
        bool finished = false;
        QObject::connect(&live, &bw::LiveSpelling::checkFinished, [&] { finished = true; });
        state.ResumeTiming();

        live.attach(document);
        while (!finished)
            QCoreApplication::processEvents();

        state.PauseTiming();
        longestSlice = std::max(longestSlice, live.longestSliceNanoseconds());
        marks = live.marks().size();
        live.attach(nullptr);
        state.ResumeTiming();
    }
    state.counters["longest_slice_ms"] = double(longestSlice) / 1e6;
    state.counters["marks"] = double(marks);
    state.counters["chars"] = double(largeText().size());
}

// One letter typed into the middle of the text and taken away again, as key presses
// into the note editor showing it, with live spelling following it.
// `spelling` false gives the editor's own cost of the same keystrokes, for context.
void keystrokes(benchmark::State &state, const QString &text, bool spelling = true)
{
    const std::unique_ptr<bw::EnchantSpellChecker> checker = americanEnglish();
    if (!checker) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    const std::unique_ptr<QTextEdit> editor = shownEditor();
    // Shown as the window shows an entry: a document of its own, told its direction,
    // handed to the editor.
    auto *document = new QTextDocument(editor.get());
    document->setPlainText(text);
    bw::readLeftToRightUntilRightToLeftText(*document);
    editor->setDocument(document);
    bw::LiveSpelling live(*checker);
    live.attach(spelling ? editor->document() : nullptr);
    live.finishChecking();
    QTextCursor caret(editor->document()->findBlockByNumber(editor->document()->blockCount() / 2));
    caret.movePosition(QTextCursor::NextWord);
    editor->setTextCursor(caret);
    editor->ensureCursorVisible();
    // The text laid out whole first (with its marks): what a keystroke then costs,
    // not the rest of the first layout going on in the background.
    benchmark::DoNotOptimize(editor->document()->documentLayout()->documentSize());
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(editor.get(), Qt::Key_X);
        QCoreApplication::processEvents();
        QTest::keyClick(editor.get(), Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    state.counters["chars"] = double(text.size());
}

void BM_Keystroke1MB(benchmark::State &state) { keystrokes(state, largeText()); }
void BM_Keystroke1KB(benchmark::State &state) { keystrokes(state, smallText()); }
void BM_Keystroke1MBWithoutSpelling(benchmark::State &state) { keystrokes(state, largeText(), false); }
void BM_Keystroke1KBWithoutSpelling(benchmark::State &state) { keystrokes(state, smallText(), false); }

BENCHMARK(BM_EnchantPlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstFullCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// Repeated, and the repetitions interleaved (see main), so that a burst of load on the
// machine cannot fall on one side of a comparison only.
constexpr int kRepetitions = 5;
BENCHMARK(BM_Keystroke1KB)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_Keystroke1MB)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_Keystroke1KBWithoutSpelling)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_Keystroke1MBWithoutSpelling)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(kRepetitions);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!bw::EnchantSpellChecker().languageTags().contains(QStringLiteral("en_US"))) {
        std::printf("spelling_bench: skipped, Enchant has no en_US dictionary here\n");
        return 0;
    }
    bw::bench::compareAgainst("BM_FirstFullCheck/iterations:3/real_time", "BM_EnchantPlainLoop/real_time", 1.5);
    bw::bench::compareAgainst("BM_Keystroke1MB/repeats:5/real_time", "BM_Keystroke1KB/repeats:5/real_time", 2.0);
    // For context: the same ratio for the editor alone.
    bw::bench::compareAgainst("BM_Keystroke1MBWithoutSpelling/repeats:5/real_time",
                              "BM_Keystroke1KBWithoutSpelling/repeats:5/real_time", 2.0);
    return bw::bench::runWithRatios(argc, argv, {"--benchmark_enable_random_interleaving=true"});
}
