// The print dialog of the main window: word lists and test sheets written as PDF (read back with pdftotext from
// poppler-utils) or sent to a printer, and what it refuses.
#include "TFileSizeLimit.h"
#include "TLibraryTestKit.h"
#include "data/TDateText.h"
#include "library/TfrmHlavni.h"
#include "library/TfrmTisk.h"
#include "platform/TPrinters.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QToolButton>

using namespace LibraryTestKit;

namespace {

// Drives the main window's print dialog through its named child controls and checks the result:
// PDF files it writes are read back with the poppler tools and compared line by line after
// whitespace is collapsed, while refusals are checked by the recorded message and by no PDF
// appearing in the test folder. MakeLibrary builds one book with three chapters, Print fills the
// dialog from a TChoices and reports what it saw as a TOutcome, and the PDF helpers turn tool
// output into text, page counts and font lists. TFilePrinter is installed as the folder's printer
// service, so printed output also lands in a file. Each test slot starts its own TGuiTestApp, adds
// its data before Start, and signs in before printing.
constexpr int kAnimals = 150; // several pages of a word list

// The number is padded to three digits, so 7 becomes "007" and every expression carries a distinct
// three-digit tag that testSheet recovers with a \d{3} pattern; the Czech letters here, like the
// Cyrillic and Greek below, must reach the PDF unchanged.
QString Question(int i)
{
    return QStringLiteral("kůň %1 příliš žluťoučký").arg(i, 3, 10, QLatin1Char('0'));
}
QString Answer(int i)
{
    return QStringLiteral("лошадь %1").arg(i, 3, 10, QLatin1Char('0'));
}
QString Note(int i)
{
    return QStringLiteral("ίππος %1").arg(i, 3, 10, QLatin1Char('0'));
}
// Long enough that wordList expects it never to stand whole on one line, yet every word of it to
// appear in order.
const QString kLongNote = QStringLiteral(
    "Velmi dlouhá poznámka, která se nevejde na jeden řádek a musí se zalomit do několika řádků, aniž by se "
    "z ní cokoli ztratilo: Ελληνικά γράμματα, русские буквы a české háčky i čárky zůstávají, jak mají být.");

// Eva's Russian book: a chapter of one long expression, an empty chapter, and a chapter of many animals. The
// book allows question and answer to be swapped.
struct TLibrary
{
    // Ids returned by the TTestFolder Add calls; the empty chapter's id is not kept, since tests
    // reach it only as row 1 of the dialog's chapter list.
    int eva = 0;
    int book = 0;
    int longChapter = 0;
    int animals = 0;
};

TLibrary MakeLibrary(TTestFolder& f)
{
    TLibrary l;
    l.eva = f.AddUser(QStringLiteral("Eva"));
    l.book = f.AddBook({.title = QStringLiteral("Ruština"), .owner = l.eva, .subject = QStringLiteral("Jazyky")});
    // Sets the column titles that the word list prints as headers ("Česky Rusky Poznámka") and the
    // swap flag that testSheet expects to make the direction combo offer two entries.
    f.Store().Exec(QStringLiteral("UPDATE Knihy SET Nazev_otazka=?, Nazev_odpoved=?, Prohodit=? WHERE Cislo=?"),
                   {QStringLiteral("Česky"), QStringLiteral("Rusky"), true, l.book});
    l.longChapter = f.AddChapter({.creator = l.eva, .book = l.book, .name = QStringLiteral("Dlouhé")});
    // Added between the other two, so the dialog lists it at row 1; refusals selects exactly that
    // row for its empty-chapter case.
    f.AddChapter({.creator = l.eva, .book = l.book, .name = QStringLiteral("Prázdná")});
    l.animals = f.AddChapter({.creator = l.eva, .book = l.book, .name = QStringLiteral("Zvířata")});
    f.AddExpression({.creator = l.eva,
                     .book = l.book,
                     .chapter = l.longChapter,
                     .question = QStringLiteral("dlouhá"),
                     .answer = QStringLiteral("длинная"),
                     .note = kLongNote});
    // Added in reverse, so that the order on paper is the list's, not the order of adding.
    for (int i = kAnimals; i >= 1; --i)
        f.AddExpression({.creator = l.eva,
                         .book = l.book,
                         .chapter = l.animals,
                         .question = Question(i),
                         .answer = Answer(i),
                         .note = Note(i)});
    return l;
}

// What the person chooses in the dialog.
struct TChoices
{
    // True picks rbTest, false the word list (rbSeznam).
    bool testSheet = false;
    QList<int> chapters; // rows selected; empty: as the dialog selected them
    // With chapters empty, clears the selection and selects nothing.
    bool noChapter = false;
    bool question = true;
    bool answer = true;
    bool note = true;
    // Goes to ePocet, the number of questions on a test sheet.
    int count = 20;
    // Goes to eCisloListu; sameNumberSameSheet expects equal numbers to give equal sheets.
    int sheet = 4711;
    // Selects index 1 of cbSmer instead of 0.
    bool swapped = false;
    // Chooses rbTiskarna instead of rbPdf.
    bool printer = false;
    // Typed into eCil as given; the default empty path is what the "no path" refusal relies on.
    QString path;
};

struct TOutcome
{
    bool opened = false;
    // Read right after bTisk is pressed, so true means the dialog stayed open after printing or
    // refusing.
    bool stillOpen = false;
    // True only if both bTisk and bZavrit are enabled after the press.
    bool buttonsEnabled = false;
    QStringList chapters; // as listed at opening, "*" after the selected ones
    // The path field after the press, which shows whether the dialog completed the typed name.
    QString eCil;
    bool printerOffered = false;
    bool noPrinterNote = false;
    bool swapOffered = false;
};

// Opens the print dialog from the main window, makes the choices and presses "Tisknout".
TOutcome Print(TGuiTestApp& t, const TChoices& c)
{
    TfrmHlavni* main = t.App().frmHlavni();
    TOutcome out;
    // Every control is looked up by object name, so these names must match the dialog's objects.
    out.opened = WithDialog(main->findChild<QToolButton*>(QStringLiteral("sbTisk")), [&](QDialog* d) {
        auto* list = TGuiTestApp::Control<QListWidget>(d, "lbKapitoly");
        // Read before any choice is made, so this records the selection the dialog set up on its
        // own.
        for (int i = 0; i < list->count(); ++i)
            out.chapters << list->item(i)->text() + (list->item(i)->isSelected() ? QStringLiteral("*") : QString());
        // The selection is cleared only when rows are given or noChapter is set; otherwise the
        // dialog's own selection stays. With chapters {0, 1, 2} all three rows end up selected.
        if (!c.chapters.isEmpty() || c.noChapter) {
            TGuiTestApp::Control<QToolButton>(d, "sbOdznacit")->click();
            for (int row : c.chapters)
                list->item(row)->setSelected(true);
        }
        TGuiTestApp::Control<QRadioButton>(d, c.testSheet ? "rbTest" : "rbSeznam")->setChecked(true);
        TGuiTestApp::Control<QCheckBox>(d, "cbSloupecOtazka")->setChecked(c.question);
        TGuiTestApp::Control<QCheckBox>(d, "cbSloupecOdpoved")->setChecked(c.answer);
        TGuiTestApp::Control<QCheckBox>(d, "cbSloupecPoznamka")->setChecked(c.note);
        TGuiTestApp::Control<QSpinBox>(d, "ePocet")->setValue(c.count);
        TGuiTestApp::Control<QSpinBox>(d, "eCisloListu")->setValue(c.sheet);
        auto* direction = TGuiTestApp::Control<QComboBox>(d, "cbSmer");
        // Needs both visibility and exactly two entries, and is read before the index is changed.
        out.swapOffered = direction->isVisibleTo(d) && direction->count() == 2;
        direction->setCurrentIndex(c.swapped ? 1 : 0);
        auto* printer = TGuiTestApp::Control<QRadioButton>(d, "rbTiskarna");
        // Read before the output choice is made, so it reflects what the dialog decided from the
        // printer service.
        out.printerOffered = printer->isEnabled();
        out.noPrinterNote = TGuiTestApp::Control<QLabel>(d, "lBezTiskarny")->isVisibleTo(d);
        TGuiTestApp::Control<QRadioButton>(d, c.printer ? "rbTiskarna" : "rbPdf")->setChecked(true);
        TGuiTestApp::Control<QLineEdit>(d, "eCil")->setText(c.path);
        TGuiTestApp::Control<QPushButton>(d, "bTisk")->click();
        out.stillOpen = d->isVisible();
        out.buttonsEnabled = TGuiTestApp::Control<QPushButton>(d, "bTisk")->isEnabled() &&
                             TGuiTestApp::Control<QPushButton>(d, "bZavrit")->isEnabled();
        out.eCil = TGuiTestApp::Control<QLineEdit>(d, "eCil")->text();
    });
    return out;
}

// The output of a poppler tool; fails the test when the tool is missing.
QString Poppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // Waits up to two minutes; a timeout, crash or nonzero exit gives a warning and an empty
    // string, which the callers' later comparisons then see.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed (poppler-utils installed?): %s", qPrintable(tool),
                 qPrintable(process.errorString() + QString::fromUtf8(process.readAllStandardError())));
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF line by line as it stands on the pages; pages are separated by a form feed.
QString PdfText(const QString& path)
{
    // -layout keeps each table row on one line, so a row's cells can be compared together; "-"
    // sends the text to standard output.
    return Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                 QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}

// Reads the "Pages:" line of pdfinfo; MultilineOption lets ^ and $ match at each line, and -1
// comes back when no such line exists, as when pdfinfo failed.
int PdfPages(const QString& path)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(Poppler(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The fonts the PDF uses that it does not carry within itself, and how many fonts it uses.
QStringList FontsNotEmbedded(const QString& path, int* fonts)
{
    // Every line after the two header lines counts as one font. The emb column is taken as the
    // fifth field from the end, because the object ID splits into two numbers: a line ending "yes
    // yes yes 10 0" gives "yes" at parts.size() - 5. Counting from the end keeps font names with
    // spaces from shifting it; lines with fewer than six fields are listed as missing.
    const QStringList lines = Poppler(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList missing;
    *fonts = 0;
    // Two lines of column titles, then one line a font: ... emb sub uni object ID.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList parts = lines.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ++*fonts;
        if (parts.size() < 6 || parts.at(parts.size() - 5) != QStringLiteral("yes"))
            missing << lines.at(i);
    }
    return missing;
}

// Collapses the runs of spaces that -layout uses for alignment, so "Česky     Rusky" compares
// equal to "Česky Rusky"; empty lines are kept as empty strings.
QStringList Simplified(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

// The numbered lines of the text ("12. ..."), by number, without the number.
QMap<int, QString> NumberedLines(const QString& text)
{
    // Matched on simplified lines, so "  12.   kůň" has become "12. kůň"; if a number occurs
    // twice, QMap::insert keeps the later line.
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\. (.*)$"));
    QMap<int, QString> lines;
    for (const QString& line : Simplified(text)) {
        const QRegularExpressionMatch match = numbered.match(line);
        if (match.hasMatch())
            lines.insert(match.captured(1).toInt(), match.captured(2));
    }
    return lines;
}

QString Today(TGuiTestApp& t)
{
    // Formats the test folder's clock date with Czech regional settings, the form the tests look
    // for in page footers and on the sheet.
    return WriteDateText(t.Folder().Services().clock.Today(), TRegionalSettings::Czech());
}

// A printer that prints into a PDF file, so that what reaches it can be read back.
class TFilePrinter : public TPrinters
{
public:
    explicit TFilePrinter(QString path) : m_path(std::move(path)) {}

    // What Available reports; the printer test sets it false to see that only the PDF output is
    // offered.
    bool available = true;
    // Makes Choose return null, which the printer test treats as cancelling the system dialog.
    bool cancel = false;
    // The name passed to the last Choose call, recorded even when cancelled.
    QString documentName;

    bool Available() override { return available; }
    // Each call creates a new QPdfWriter on the same path, so every print goes to m_path.
    std::unique_ptr<QPagedPaintDevice> Choose(QWidget*, const QString& name) override
    {
        documentName = name;
        if (cancel)
            return nullptr;
        return std::make_unique<QPdfWriter>(m_path);
    }

private:
    QString m_path;
};

// The first non-blank simplified line, or an empty string when every line is blank; used to check
// what heads a page.
QString FirstLine(const QString& text)
{
    for (const QString& line : Simplified(text))
        if (!line.isEmpty())
            return line;
    return {};
}

} // namespace

// Lets TChoices serve as a column type in refusals_data and be read back with QFETCH.
Q_DECLARE_METATYPE(TChoices)

class tst_Tisk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toolbarButton();
    void wordList();
    void wordListColumns_data();
    void wordListColumns();
    void testSheet_data();
    void testSheet();
    void sameNumberSameSheet();
    void refusals_data();
    void refusals();
    void existingFile();
    void printer();
};

void tst_Tisk::toolbarButton()
{
    TGuiTestApp t;
    // A user with no book, so the print button has nothing to print.
    const int ana = t.Folder().AddUser(QStringLiteral("Ana"));
    Q_UNUSED(ana);
    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Ana"));
    auto* button = main->findChild<QToolButton*>(QStringLiteral("sbTisk"));
    QVERIFY(button);
    QCOMPARE(QString(button->text()).remove(QLatin1Char('&')), QStringLiteral("Tisk"));
    QCOMPARE(button->shortcut(), QKeySequence(Qt::ALT | Qt::Key_T));
    QVERIFY(!button->toolTip().isEmpty());
    QCOMPARE(button->accessibleDescription(), button->toolTip()); // named by its caption, the hint describes it
    // Without a book there is nothing to print.
    QTimer* watch = TGuiTestApp::OnNextModal([](QWidget* modal) { modal->close(); });
    button->click();
    QVERIFY(watch->isActive());
    delete watch;
    // The warning is checked through the recorded messages; the modal window itself is closed by
    // the watcher.
    QCOMPARE(t.Messages().Last().title, QStringLiteral("Chybějící kniha"));
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Warning);
}

void tst_Tisk::wordList()
{
    TGuiTestApp t;
    const TLibrary l = MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
    main->SelectChapter(l.animals);
    const QString path = t.Folder().Path(QStringLiteral("seznam.pdf"));
    // Rows 0 to 2 add the long and the empty chapter to the animals; the chapter list was read
    // before that, so it still shows only the main window's chapter selected.
    const TOutcome out = Print(t, {.chapters = {0, 1, 2}, .path = path});
    QVERIFY(out.opened);
    // The main window's chapter comes selected.
    QCOMPARE(out.chapters, (QStringList{QStringLiteral("Dlouhé"), QStringLiteral("Prázdná"),
                                        QStringLiteral("Zvířata*")}));
    QCOMPARE(t.Messages().Last().title, QStringLiteral("Tisk"));
    QCOMPARE(t.Messages().Last().text, QStringLiteral("Tisk do souboru PDF byl úspěšně dokončen."));
    // After a successful print the dialog stays open with both buttons usable.
    QVERIFY(out.stillOpen && out.buttonsEnabled);

    const QString text = PdfText(path);
    const QStringList lines = Simplified(text);
    QVERIFY(lines.contains(QStringLiteral("Ruština")));
    QVERIFY(lines.contains(QStringLiteral("Seznam výrazů – předmět: Jazyky")));
    QVERIFY(lines.contains(QStringLiteral("Česky Rusky Poznámka")));
    QVERIFY(lines.contains(QStringLiteral("Kapitola neobsahuje žádné výrazy.")));
    // Chapters in the order of the list; the expressions of each in the order of the main window's list, each
    // row whole on its line, Czech, Cyrillic and Greek as they were typed.
    qsizetype at = text.indexOf(QStringLiteral("Dlouhé"));
    QVERIFY(at >= 0);
    // Each search starts where the previous name was found, so the three names must appear in list
    // order.
    at = text.indexOf(QStringLiteral("Prázdná"), at);
    QVERIFY(at >= 0);
    at = text.indexOf(QStringLiteral("Zvířata"), at);
    QVERIFY(at >= 0);
    // Only animal rows contain "лошадь"; counting them in turn requires row n to be expression n,
    // so the rows must run from 001 up although they were added from 150 down.
    int row = 0;
    for (const QString& line : lines) {
        if (!line.contains(QStringLiteral("лошадь")))
            continue;
        ++row;
        QCOMPARE(line, Question(row) + QLatin1Char(' ') + Answer(row) + QLatin1Char(' ') + Note(row));
    }
    QCOMPARE(row, kAnimals);
    // The long note wraps over several lines, and every word of it is there, in order.
    qsizetype word = text.indexOf(QStringLiteral("dlouhá"));
    // Each word is searched after the previous hit, starting from the long chapter's question,
    // which proves the words come in order.
    const QStringList words = kLongNote.split(QLatin1Char(' '));
    for (const QString& w : words) {
        word = text.indexOf(w, word);
        QVERIFY2(word >= 0, qPrintable(w));
    }
    // The whole note on one simplified line would mean it did not wrap.
    QVERIFY(!lines.contains(kLongNote.simplified()));

    // Every page says which it is of how many, with the date and the book.
    const int pages = PdfPages(path);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    // The assertion expects one form feed per page, matching pdfinfo's page count.
    QCOMPARE(text.count(QLatin1Char('\f')), pages);
    for (int p = 1; p <= pages; ++p)
        QVERIFY2(lines.contains(Today(t) + QStringLiteral(" Ruština Strana %1 z %2").arg(p).arg(pages)),
                 qPrintable(QString::number(p)));
    // The column titles stand again at the top of every page the table goes on to.
    const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    for (qsizetype p = 1; p < pageTexts.size(); ++p)
        QCOMPARE(FirstLine(pageTexts.at(p)), QStringLiteral("Česky Rusky Poznámka"));

    int fonts = 0;
    // An empty list means every font the PDF uses is embedded; fonts > 0 fails the check when
    // pdffonts reported nothing.
    QCOMPARE(FontsNotEmbedded(path, &fonts), QStringList{});
    QVERIFY(fonts > 0);
}

void tst_Tisk::wordListColumns_data()
{
    QTest::addColumn<bool>("question");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("note");
    QTest::addColumn<QString>("titles");
    QTest::addColumn<QString>("row");
    // Expression 7's row and the headers, holding only the chosen columns in the order question,
    // answer, note.
    QTest::newRow("question and answer") << true << true << false << "Česky Rusky"
                                         << Question(7) + QLatin1Char(' ') + Answer(7);
    QTest::newRow("answer and note") << false << true << true << "Rusky Poznámka"
                                     << Answer(7) + QLatin1Char(' ') + Note(7);
    QTest::newRow("the answer alone") << false << true << false << "Rusky" << Answer(7);
}

void tst_Tisk::wordListColumns()
{
    QFETCH(bool, question);
    QFETCH(bool, answer);
    QFETCH(bool, note);
    QFETCH(QString, titles);
    QFETCH(QString, row);
    TGuiTestApp t;
    const TLibrary l = MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    SignInEditing(t, QStringLiteral("Eva"))->SelectChapter(l.animals);
    const QString path = t.Folder().Path(QStringLiteral("sloupce.pdf"));
    // No chapter rows are given, so only the main window's chapter, as the dialog selected it, is
    // printed.
    QVERIFY(Print(t, {.question = question, .answer = answer, .note = note, .path = path}).opened);
    const QStringList lines = Simplified(PdfText(path));
    QVERIFY(lines.contains(titles));
    QVERIFY(lines.contains(row));
}

void tst_Tisk::testSheet_data()
{
    QTest::addColumn<bool>("swapped");
    QTest::newRow("the question shown") << false;
    QTest::newRow("swapped by the book's rule: the answer shown") << true;
}

void tst_Tisk::testSheet()
{
    QFETCH(bool, swapped);
    TGuiTestApp t;
    const TLibrary l = MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    SignInEditing(t, QStringLiteral("Eva"))->SelectChapter(l.animals);
    const QString path = t.Folder().Path(QStringLiteral("test.pdf"));
    const TOutcome out = Print(t, {.testSheet = true, .count = 20, .sheet = 4711, .swapped = swapped, .path = path});
    QVERIFY(out.swapOffered);
    QCOMPARE(t.Messages().Last().text, QStringLiteral("Tisk do souboru PDF byl úspěšně dokončen."));

    const QString text = PdfText(path);
    const int pages = PdfPages(path);
    const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // The split pieces match the page count only if no page came out blank.
    QCOMPARE(pageTexts.size(), pages);
    // The answer key stands on its own last page.
    QVERIFY(pages >= 2);
    const QString key = pageTexts.last();
    QCOMPARE(FirstLine(key), QStringLiteral("Klíč správných odpovědí"));
    // Every page but the last, rejoined with form feeds, makes up the sheet itself.
    const QString sheet = pageTexts.mid(0, pages - 1).join(QLatin1Char('\f'));
    QVERIFY(!sheet.contains(QStringLiteral("Klíč")));
    const QStringList sheetLines = Simplified(sheet);
    QVERIFY(sheetLines.contains(QStringLiteral("Testový list č. 4711")));
    QVERIFY(sheetLines.contains(QStringLiteral("Jméno: ") + QString(40, QLatin1Char('_')) +
                                QStringLiteral(" Datum: ") + Today(t)));
    // The instruction names the column to write: the answer's title when not swapped, the
    // question's when swapped.
    QVERIFY(sheetLines.contains(QStringLiteral("Ke každému výrazu napište: ") +
                                (swapped ? QStringLiteral("Česky.") : QStringLiteral("Rusky."))));

    // Twenty numbered questions, each a different expression of the chapter, and the key answers each of them.
    const QMap<int, QString> questions = NumberedLines(sheet);
    const QMap<int, QString> answers = NumberedLines(key);
    // Equal keys mean each question number has its own line in the key.
    QCOMPARE(questions.keys(), answers.keys());
    QCOMPARE(questions.size(), 20);
    QCOMPARE(questions.firstKey(), 1);
    QCOMPARE(questions.lastKey(), 20);
    QSet<QString> seen;
    for (auto it = questions.cbegin(); it != questions.cend(); ++it) {
        // The first three-digit group gives the expression number, so "kůň 042 příliš žluťoučký"
        // yields 42.
        static const QRegularExpression number(QStringLiteral("(\\d{3})"));
        const int i = number.match(it.value()).captured(1).toInt();
        QVERIFY2(i >= 1 && i <= kAnimals, qPrintable(it.value()));
        QCOMPARE(it.value(), swapped ? Answer(i) : Question(i));
        // The set of seen questions proves the twenty are all different expressions.
        QVERIFY(!seen.contains(it.value()));
        seen.insert(it.value());
        // The key line gives the shown side first, then the side to be written.
        QCOMPARE(answers.value(it.key()), swapped ? Answer(i) + QLatin1Char(' ') + Question(i)
                                                  : Question(i) + QLatin1Char(' ') + Answer(i));
    }
    int fonts = 0;
    QCOMPARE(FontsNotEmbedded(path, &fonts), QStringList{});
}

void tst_Tisk::sameNumberSameSheet()
{
    TGuiTestApp t;
    const TLibrary l = MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    SignInEditing(t, QStringLiteral("Eva"))->SelectChapter(l.animals);
    // Each call prints to a new file and returns its simplified text.
    const auto sheet = [&](int number, const QString& name) {
        const QString path = t.Folder().Path(name);
        Print(t, {.testSheet = true, .count = 20, .sheet = number, .path = path});
        return Simplified(PdfText(path));
    };
    const QStringList first = sheet(4711, QStringLiteral("a.pdf"));
    QCOMPARE(NumberedLines(first.join(QLatin1Char('\n'))).size(), 20);
    // Printing number 4711 again must give the same lines; a different number must give different
    // ones.
    QCOMPARE(sheet(4711, QStringLiteral("b.pdf")), first);
    QVERIFY(sheet(4712, QStringLiteral("c.pdf")) != first);
}

void tst_Tisk::refusals_data()
{
    QTest::addColumn<TChoices>("choices");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The choices only set what the row needs; everything else keeps its default, such as all
    // columns checked.
    QTest::newRow("no chapter") << TChoices{.noChapter = true, .path = QStringLiteral("x.pdf")}
                                << "Kapitoly pro tisk"
                                << "Neurčili jste kapitoly pro tisk.\nVyberte ze seznamu jednu nebo více kapitol pro "
                                   "tisk.";
    QTest::newRow("no column") << TChoices{.question = false, .answer = false, .note = false, .path = QStringLiteral("x.pdf")}
                               << "Sloupce pro tisk"
                               << "Neurčili jste sloupce seznamu výrazů.\nZaškrtněte alespoň jeden sloupec.";
    // Default choices leave the path empty, which is what this row refuses.
    QTest::newRow("no path") << TChoices{} << "Soubor PDF"
                             << "Neurčili jste název a umístění souboru PDF.\nDo příslušného políčka vepište cestu "
                                "k souboru PDF včetně jeho názvu.";
    // 151 questions, one more than the 150 animals in the selected chapter; the message quotes
    // that 150.
    QTest::newRow("more than the chapters hold")
        << TChoices{.testSheet = true, .count = kAnimals + 1, .path = QStringLiteral("x.pdf")} << "Chybný počet výrazů"
        << "Zadaný počet výrazů nesmí být vyšší než počet výrazů ve vybraných kapitolách (150).";
    // Row 1 is the empty chapter, selected alone.
    QTest::newRow("a test from an empty chapter")
        << TChoices{.testSheet = true, .chapters = {1}, .path = QStringLiteral("x.pdf")} << "Žádné výrazy"
        << "Ve vybraných kapitolách se nenacházejí žádné výrazy.\nVyberte jiné kapitoly.";
    // Neither a nor b exists inside the test folder, which "~" stands for once refusals replaces
    // it.
    QTest::newRow("folder two levels deep") << TChoices{.path = QStringLiteral("~/a/b/x.pdf")} << "Soubor PDF"
                                            << "Cílový adresář (~/a/b) není přístupný.\nZměňte umístění souboru PDF.";
}

void tst_Tisk::refusals()
{
    QFETCH(TChoices, choices);
    QFETCH(QString, title);
    QFETCH(QString, text);
    TGuiTestApp t;
    const TLibrary l = MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    SignInEditing(t, QStringLiteral("Eva"))->SelectChapter(l.animals);
    // Every '~' in both the path and the expected text becomes the test folder's path, so they
    // agree.
    choices.path.replace(QLatin1Char('~'), t.Folder().Path());
    text.replace(QLatin1Char('~'), t.Folder().Path());
    const TOutcome out = Print(t, choices);
    QVERIFY(out.stillOpen && out.buttonsEnabled);
    // Exactly one message per refusal, with no question asked before it.
    QCOMPARE(t.Messages().Shown().size(), 1);
    QCOMPARE(t.Messages().Last().title, title);
    QCOMPARE(t.Messages().Last().text, text);
    // No PDF in the test folder proves the refusal wrote nothing there.
    QCOMPARE(QDir(t.Folder().Path()).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList{});
}

void tst_Tisk::existingFile()
{
    TGuiTestApp t;
    const TLibrary l = MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    SignInEditing(t, QStringLiteral("Eva"))->SelectChapter(l.animals);
    const QString path = t.Folder().Path(QStringLiteral("seznam.pdf"));
    const QByteArray old("an older file");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // No: nothing is written; the name typed without its extension is completed in the dialog.
    TOutcome out = Print(t, {.path = QStringLiteral("seznam")});
    QCOMPARE(t.Messages().Last().title, QStringLiteral("Soubor PDF"));
    QCOMPARE(t.Messages().Last().text,
             QStringLiteral("Soubor PDF ") + path +
                 QStringLiteral(" na zadaném místě již existuje.\nPřejete si nahradit původní soubor nově "
                                "vytvořeným souborem?"));
    QCOMPARE(out.eCil, path);
    const auto content = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QCOMPARE(content(), old);
    // Yes, and the disk fills up while the new file is written: the error, and the old file as it was.
    t.Messages().QueueAnswer(TMessageAnswer::Yes);
    {
        // The limit holds only inside this block, so the last print writes without it.
        const TFileSizeLimit limit(2000);
        out = Print(t, {.path = path});
    }
    QVERIFY(out.stillOpen && out.buttonsEnabled);
    QCOMPARE(t.Messages().Last().title, QStringLiteral("Chyba tisku"));
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Error);
    QVERIFY(t.Messages().Last().text.startsWith(QStringLiteral("Při tisku do souboru PDF došlo k chybě.\n")));
    // The old content still in place shows the failed write left the existing file alone.
    QCOMPARE(content(), old);
    // Yes: the new file in its place, no temporary file left beside it.
    t.Messages().QueueAnswer(TMessageAnswer::Yes);
    out = Print(t, {.path = path});
    QCOMPARE(t.Messages().Last().text, QStringLiteral("Tisk do souboru PDF byl úspěšně dokončen."));
    QVERIFY(Simplified(PdfText(path)).contains(Question(1) + QLatin1Char(' ') + Answer(1) + QLatin1Char(' ') +
                                               Note(1)));
    // Only seznam.pdf matches "seznam*", so no temporary file remains beside it.
    QCOMPARE(QDir(t.Folder().Path()).entryList({QStringLiteral("seznam*")}, QDir::Files),
             QStringList{QStringLiteral("seznam.pdf")});
}

void tst_Tisk::printer()
{
    TGuiTestApp t;
    const QString printed = t.Folder().Path(QStringLiteral("tiskarna.pdf"));
    TFilePrinter printer(printed);
    // Installed before MakeLibrary and Start, so the app sees this printer service.
    t.Folder().Services().printers = &printer;
    const TLibrary l = MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    SignInEditing(t, QStringLiteral("Eva"))->SelectChapter(l.animals);

    // Cancelled in the system's dialog: nothing printed, nothing said.
    printer.cancel = true;
    // No path is given, since printer output needs none.
    TOutcome out = Print(t, {.testSheet = true, .count = 5, .sheet = 99, .printer = true});
    QVERIFY(out.printerOffered && !out.noPrinterNote);
    QCOMPARE(t.Messages().Shown().size(), 0);
    QVERIFY(!QFile::exists(printed));
    // The name is recorded even on cancel: the sheet heading, a dash and the book title.
    QCOMPARE(printer.documentName, QStringLiteral("Testový list č. 99 – Ruština"));

    printer.cancel = false;
    out = Print(t, {.testSheet = true, .count = 5, .sheet = 99, .printer = true});
    QVERIFY(out.stillOpen && out.buttonsEnabled);
    // Unlike PDF output, a successful print to the printer shows no message.
    QCOMPARE(t.Messages().Shown().size(), 0);
    const QString text = PdfText(printed);
    // The five questions appear, and the key's heading also reaches the printer.
    QCOMPARE(NumberedLines(text).size(), 5);
    QVERIFY(text.contains(QStringLiteral("Klíč správných odpovědí")));

    // Without a printer only the file is offered.
    printer.available = false;
    out = Print(t, {.path = QStringLiteral("bez.pdf")});
    // With the printer unavailable, the printer choice is disabled and the note explaining this is
    // shown, yet the PDF is still written.
    QVERIFY(!out.printerOffered && out.noPrinterNote);
    QVERIFY(QFile::exists(t.Folder().Path(QStringLiteral("bez.pdf"))));
}

// Runs each private slot in turn; each _data slot supplies the rows of its namesake.
QTEST_MAIN(tst_Tisk)
#include "tst_tisk.moc"
