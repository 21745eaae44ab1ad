/*
 * Builds the fixed-position client area of a question-asking window and updates it as its owner
 * drives a run. SetUpLayout stacks the rows and resets the figures, and StartRun sets the captions
 * and counters. For each question, ShowQuestion puts it, ShowOutcome and ShowFigures report the
 * answer, and EndRun stops the sound and hides the picture window. The current TQuestionView is
 * kept in m_view, which the sound button, the picture button and the speak button's source all
 * read. Enter in the answer box is caught by the panel's event filter and sent out as
 * AnswerSubmitted. The picture window is optional and held by a guarded pointer, so each use first
 * checks that it is still there.
 */
#include "widgets/TQuestionPanel.h"

#include "media/TMediaPlayer.h"
#include "media/TPlaybackToggles.h"
#include "platform/TMessageService.h"
#include "platform/TWidgets.h"
#include "questions/TAnswerDifference.h"
#include "questions/TTestRun.h"
#include "widgets/TSpeakButton.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace {

using TWidgets::NamedLabel;

// Verdict colours: green marks a correct answer and its counter, red a wrong one.
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
// kBlack is a marker rather than a colour to paint: SetColour replaces it with the parent's text
// colour.
const QColor kBlack(0, 0, 0);
const QColor kInfoBackground(255, 255, 225);
const QColor kNavy(0, 0, 128);

// Each row and group box is 562 wide and placed at x 8, which leaves 8 free on the right of the
// 578-wide panel.
constexpr int kWidth = 578;
constexpr int kRowWidth = 562;
constexpr int kEditHeight = 22;
// The marked difference shows this many characters of each answer at most.
constexpr int kShownDifference = 80;

// The label's text in colour, made readable against the window; black is the window's own text colour
// (which is white on a dark desktop).
void SetColour(QLabel* label, const QColor& colour)
{
    // Compared by value, so any colour equal to (0, 0, 0) takes the parent's text colour instead
    // of a tint; the label must have a parent widget here.
    if (colour == kBlack) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, label->parentWidget()->palette().color(QPalette::WindowText));
        label->setPalette(palette);
        return;
    }
    TWidgets::Tint(label, colour);
}

// Creates a named line edit owned by parent; its size is set in BuildRows and its position in
// SetUpLayout.
QLineEdit* Edit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// The text with its marked characters on a coloured ground, cut to what the row can show.
QString MarkedHtml(const QString& text, const QVector<bool>& marks, const QColor& ground)
{
    QString html;
    // open tracks whether a span is open, so a run of consecutive marked characters shares one
    // span. For example, "abc" with marks {false, true, true} gives "a" followed by one span
    // holding "bc", which is closed after the loop.
    bool open = false;
    const qsizetype shown = std::min<qsizetype>(text.size(), kShownDifference);
    for (qsizetype i = 0; i < shown; ++i) {
        // Positions past the end of marks count as unmarked.
        const bool marked = i < marks.size() && marks[i];
        if (marked != open) {
            // The marks are light grounds: their text stays dark also on a dark desktop.
            html += marked ? QStringLiteral("<span style=\"background-color:%1; color:#000000; font-weight:bold\">")
                                 .arg(ground.name())
                           : QStringLiteral("</span>");
            open = marked;
        }
        const QChar c = text[i];
        // Spaces become &nbsp; so leading, trailing or repeated spaces keep their width in rich
        // text; every other character is HTML-escaped on its own.
        html += c == QLatin1Char(' ') ? QStringLiteral("&nbsp;") : QString(c).toHtmlEscaped();
    }
    // Closes a marked run that reaches the last shown character.
    if (open)
        html += QStringLiteral("</span>");
    // A 100-character text shows characters 0 to 79 and then the ellipsis.
    if (text.size() > shown)
        html += QStringLiteral("…");
    return html;
}

} // namespace

// Order matters: the rows and groups must exist before the buttons, the answer box before its
// event filter is installed, and every widget before SetUpLayout moves them. SetUpLayout(true,
// true) gives the fullest layout until the owner calls it again.
TQuestionPanel::TQuestionPanel(TMessageService& messages, QWidget* parent)
    : QWidget(parent), m_messages(messages), m_mpZvuk(new TMediaPlayer(this))
{
    setObjectName(QStringLiteral("pOtazka"));
    m_mpZvuk->setObjectName(QStringLiteral("mpZvuk"));
    BuildRows();
    BuildOutcomeGroup();
    BuildFiguresGroup();

    m_bUkoncitZkouseni = new QPushButton(QStringLiteral("Ukončit zkoušení"), this);
    m_bUkoncitZkouseni->setObjectName(QStringLiteral("bUkoncitZkouseni"));
    m_bUkoncitZkouseni->setAutoDefault(false);
    m_sbZvuk = TWidgets::IconButton("sbZvuk", QStringLiteral("Přehrát zvuk zkoušeného výrazu"),
                                    style()->standardIcon(QStyle::SP_MediaVolume), this);
    m_sbObrazek = TWidgets::IconButton("sbObrazek", QStringLiteral("Ukázat obrázek zkoušeného výrazu"),
                                       style()->standardIcon(QStyle::SP_FileDialogContentsView), this);
    // Both media buttons stay disabled until a question with sound or a picture arrives, and they
    // never take focus, so the answer box keeps it.
    for (QToolButton* button : {m_sbZvuk, m_sbObrazek}) {
        button->setEnabled(false);
        button->setFocusPolicy(Qt::NoFocus);
    }

    connect(m_bUkoncitZkouseni, &QPushButton::clicked, this, &TQuestionPanel::EndRequested);
    // Hands the current view's sound file to TPlaybackToggles::ToggleTest, then gives the focus
    // back to the answer box so typing continues.
    connect(m_sbZvuk, &QToolButton::clicked, this, [this] {
        TPlaybackToggles::ToggleTest(*m_mpZvuk, m_messages, m_view.soundFile);
        FocusAnswer();
    });
    connect(m_sbObrazek, &QToolButton::clicked, this, [this] { PictureButton(); });
    m_sbVyslovit = new TSpeakButton(QStringLiteral("Vyslovit otázku zkoušeného výrazu (F12)"), this);
    // The source reads m_view and m_questionLanguage at each call, so the speak button follows the
    // current question without being given its text. An empty question or language leaves it
    // disabled after the next Update.
    m_sbVyslovit->SetSource([this] {
        return QList<TUtterance>{{m_view.question, m_questionLanguage}};
    });
    // The panel filters the answer box's key presses so that Enter is handled in eventFilter.
    m_eOdpoved->installEventFilter(this);
    SetUpLayout(true, true);
}

void TQuestionPanel::BuildRows()
{
    m_lblQuestion = NamedLabel("Label1", QStringLiteral("Otázka"), this);
    m_eOtazka = Edit("eOtazka", this);
    m_eOtazka->setReadOnly(true);
    m_eOtazka->setFocusPolicy(Qt::NoFocus);
    // The question box is an information box: pale yellow with navy text on a light desktop; on a dark one
    // the colours of hints, whose text the desktop keeps readable.
    QPalette palette = m_eOtazka->palette();
    // A window colour with a lightness under 128, on the 0 to 255 scale, is taken as a dark
    // desktop.
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    palette.setColor(QPalette::Base, dark ? palette.color(QPalette::ToolTipBase) : kInfoBackground);
    palette.setColor(QPalette::Text, dark ? palette.color(QPalette::ToolTipText) : kNavy);
    m_eOtazka->setPalette(palette);
    m_lblQuestion->setBuddy(m_eOtazka);

    m_lblAnswer = NamedLabel("Label2", QStringLiteral("Odpověď"), this);
    m_eOdpoved = Edit("eOdpoved", this);
    m_eOdpoved->setToolTip(
        QStringLiteral("Zde napište správnou odpověď na otázku a stiskněte klávesu Enter"));
    m_lblAnswer->setBuddy(m_eOdpoved);

    m_lblNote = NamedLabel("Label3", QStringLiteral("Poznámka"), this);
    m_ePoznamka = Edit("ePoznamka", this);
    m_ePoznamka->setReadOnly(true);
    m_ePoznamka->setFocusPolicy(Qt::NoFocus);
    m_lblNote->setBuddy(m_ePoznamka);

    // Only the size is set here; positions come from SetUpLayout.
    for (QLineEdit* edit : {m_eOtazka, m_eOdpoved, m_ePoznamka})
        edit->resize(kRowWidth, kEditHeight);
}

void TQuestionPanel::BuildOutcomeGroup()
{
    m_gbPosledniVyraz = new QGroupBox(QStringLiteral("Poslední výraz"), this);
    m_gbPosledniVyraz->setObjectName(QStringLiteral("gbPosledniVyraz"));
    // 104 high: the label rows sit at y 20, 40 and 60 and the difference row at 80, each 18 high.
    m_gbPosledniVyraz->resize(kRowWidth, 104);
    QWidget* g = m_gbPosledniVyraz;

    m_lVyhodnoceni = NamedLabel("lVyhodnoceni", QStringLiteral("-"), g);
    m_lVyhodnoceni->setToolTip(QStringLiteral("Vyhodnocení vaší odpovědi"));
    QFont bold = m_lVyhodnoceni->font();
    bold.setBold(true);
    m_lVyhodnoceni->setFont(bold);
    m_lVyhodnoceni->setGeometry(8, 20, 100, 18);
    // Which tolerance accepted an answer that was not typed exactly.
    m_lUznano = NamedLabel("lUznano", QString(), g);
    QFont italic = m_lUznano->font();
    italic.setItalic(true);
    m_lUznano->setFont(italic);
    // Values start at x 128, after the 116-wide captions; at 426 wide they end at 554, inside the
    // 562-wide group.
    m_lUznano->setGeometry(128, 20, 426, 18);

    auto* label13 = NamedLabel("Label13", QStringLiteral("Správná odpověď"), g);
    label13->setGeometry(8, 40, 116, 18);
    m_lSpravnaOdpoved = NamedLabel("lSpravnaOdpoved", QStringLiteral("-"), g);
    label13->setBuddy(m_lSpravnaOdpoved);
    m_lSpravnaOdpoved->setGeometry(128, 40, 426, 18);
    // Plain text, so an answer containing markup characters is shown literally.
    m_lSpravnaOdpoved->setTextFormat(Qt::PlainText);

    m_lblYourAnswer = NamedLabel("Label12", QStringLiteral("Vaše odpověď"), g);
    m_lblYourAnswer->setGeometry(8, 60, 116, 18);
    m_lVaseOdpoved = NamedLabel("lVaseOdpoved", QString(), g);
    m_lVaseOdpoved->setGeometry(128, 60, 426, 18);
    m_lVaseOdpoved->setTextFormat(Qt::PlainText);
    m_lblYourAnswer->setBuddy(m_lVaseOdpoved);

    // Where the typed answer differs from the correct one.
    m_lRozdilPopis = NamedLabel("lRozdilPopis", QStringLiteral("Rozdíl"), g);
    m_lRozdilPopis->setGeometry(8, 80, 116, 18);
    m_lRozdil = NamedLabel("lRozdil", QString(), g);
    m_lRozdil->setGeometry(128, 80, 426, 18);
    // Rich text so that MarkedHtml's spans show; MarkedHtml escapes the answer characters itself.
    m_lRozdil->setTextFormat(Qt::RichText);
    m_lRozdilPopis->setBuddy(m_lRozdil);
}

void TQuestionPanel::BuildFiguresGroup()
{
    m_gbStatistika = new QGroupBox(QStringLiteral("Statistika"), this);
    m_gbStatistika->setObjectName(QStringLiteral("gbStatistika"));
    m_gbStatistika->resize(kRowWidth, 48);
    QWidget* g = m_gbStatistika;
    // One figure: a caption and its bold value label, placed left to right at x = left.
    struct TFigure
    {
        const char* caption;
        QString text;
        const char* name;
        QString value;
        int left;
    };
    const TFigure figures[] = {
        {"Label4", QStringLiteral("Vyzkoušeno"), "lVyzkouseno", QStringLiteral("0/0"), 8},
        {"Label6", QStringLiteral("Správně"), "lSpravne", QStringLiteral("0"), 160},
        {"Label8", QStringLiteral("Špatně"), "lSpatne", QStringLiteral("0"), 290},
        {"Label10", QStringLiteral("Úspěšnost"), "lUspesnost", QStringLiteral("0%"), 410},
    };
    // values collects the value labels in the order of figures, which the four assignments after
    // the loop rely on.
    QLabel* values[4] = {};
    int i = 0;
    for (const TFigure& f : figures) {
        auto* caption = NamedLabel(f.caption, f.text, g);
        // Each caption is at least 76 wide, wider if its text needs it, and its value starts 3
        // pixels after the caption's right edge.
        caption->setGeometry(f.left, 20, std::max(76, caption->sizeHint().width()), 18);
        values[i] = NamedLabel(f.name, f.value, g);
        values[i]->setGeometry(caption->geometry().right() + 3, 20, 60, 18);
        caption->setBuddy(values[i]);
        QFont bold = values[i]->font();
        bold.setBold(true);
        values[i]->setFont(bold);
        ++i;
    }
    m_lVyzkouseno = values[0];
    m_lSpravne = values[1];
    m_lSpatne = values[2];
    m_lUspesnost = values[3];
}

// Rows stack from y 8 in steps of 56, with the caption at +0 and the edit at +16; a hidden row
// gives its place to the next. With text and notes on, the answer is at 64, the note at 120, the
// outcome group at 176, the figures at 288 and the buttons at 344. With both off, the answer is at
// 8, the outcome at 64, the figures at 176 and the buttons at 232.
void TQuestionPanel::SetUpLayout(bool textAllowed, bool notesOn)
{
    m_lblQuestion->setVisible(textAllowed);
    m_eOtazka->setVisible(textAllowed);
    m_lblQuestion->move(8, 8);
    m_eOtazka->move(8, 24);
    m_lblAnswer->move(8, textAllowed ? 64 : 8);
    m_eOdpoved->move(8, textAllowed ? 80 : 24);

    const int label3Top = textAllowed ? 120 : 64;
    m_lblNote->setVisible(notesOn);
    m_ePoznamka->setVisible(notesOn);
    m_lblNote->move(8, label3Top);
    m_ePoznamka->move(8, textAllowed ? 136 : 80);

    const int outcomeTop = notesOn ? label3Top + 56 : label3Top;
    m_gbPosledniVyraz->move(8, outcomeTop);
    m_gbStatistika->move(8, outcomeTop + 112);
    const int buttonTop = outcomeTop + 112 + 56;
    m_sbZvuk->setGeometry(8, buttonTop, 28, 26);
    m_sbObrazek->setGeometry(40, buttonTop, 28, 26);
    m_sbVyslovit->setGeometry(72, buttonTop, std::max(76, m_sbVyslovit->sizeHint().width()), 26);
    // Right-aligned: 578 - 8 - 130 puts the end button at x 440.
    m_bUkoncitZkouseni->setGeometry(kWidth - 8 - 130, buttonTop, 130, 26);

    // Because this resets the buttons and every figure, calling it between runs also clears the
    // last run's outcome and counters.
    m_sbZvuk->setEnabled(false);
    m_sbObrazek->setEnabled(false);
    m_lSpravne->setText(QStringLiteral("0"));
    m_lSpatne->setText(QStringLiteral("0"));
    m_lUspesnost->setText(QStringLiteral("0%"));
    m_lVyzkouseno->setText(QStringLiteral("0/0"));
    m_lVyhodnoceni->setText(QStringLiteral("-"));
    m_lSpravnaOdpoved->setText(QStringLiteral("-"));
    m_lVaseOdpoved->clear();
    m_lUznano->clear();
    m_lRozdil->clear();
    m_lRozdilPopis->hide();
    m_lRozdil->hide();

    // The window is that much taller than its client area: the outer height is the button's top + 69.
    m_layoutHeight = buttonTop + 35;
    setFixedSize(kWidth, m_layoutHeight);
}

void TQuestionPanel::StartRun(const QString& questionCaption, const QString& answerCaption, int count,
                              bool textOn)
{
    // Makes the first picture of the run go through PlacePreview, even if the picture window is
    // still open.
    m_placementPending = true;
    // Clears the previous run's question, so the speak button's source and the picture button see
    // nothing until ShowQuestion.
    m_view = {};
    m_lblQuestion->setText(questionCaption);
    m_lblAnswer->setText(answerCaption);
    // The captions are the book's: each label takes the width of its text.
    m_lblQuestion->adjustSize();
    m_lblAnswer->adjustSize();
    m_lblYourAnswer->hide();
    m_lVaseOdpoved->hide();
    SetColour(m_lSpravne, kBlack);
    SetColour(m_lSpatne, kBlack);
    SetColour(m_lVyhodnoceni, kBlack);
    if (!textOn)
        m_eOtazka->setText(TQuestionView::TextOff());
    // The asked counter starts at zero of count, for example "0/20".
    m_lVyzkouseno->setText(QStringLiteral("0/%1").arg(count));
}

void TQuestionPanel::ShowQuestion(const TQuestionView& view, bool textOn, bool notesOn)
{
    m_view = view;
    if (textOn)
        m_eOtazka->clear();
    m_eOdpoved->clear();
    m_eOtazka->setText(view.QuestionRowText());
    // The cursor goes to 0 so that a text longer than the box shows from its start.
    m_eOtazka->setCursorPosition(0);
    if (notesOn) {
        m_ePoznamka->setText(view.note);
        m_ePoznamka->setCursorPosition(0);
    }

    // Speech of the previous question stops before Update re-enables the button for the new view.
    m_sbVyslovit->StopSpeaking();
    m_sbVyslovit->Update();
    m_sbZvuk->setEnabled(view.playSound);
    if (view.playSound)
        PlaySound(view.soundFile);
    m_sbObrazek->setEnabled(view.showPicture);
    if (view.showPicture)
        ShowPicture(view.pictureFile);
    else if (m_preview)
        m_preview->hide();
    FocusAnswer();
}

void TQuestionPanel::PlaySound(const QString& path)
{
    // The player is stopped and closed before it takes the new file, so a sound still playing is
    // cut off. If opening or playing fails and WarnNoOutput returns false, the file-not-found
    // warning is shown.
    m_mpZvuk->Stop();
    m_mpZvuk->Close();
    m_mpZvuk->SetFileName(path);
    if ((!m_mpZvuk->Open() || !m_mpZvuk->Play()) &&
        !TPlaybackToggles::WarnNoOutput(*m_mpZvuk, m_messages, path))
        m_messages.Warning(
            QStringLiteral("Soubor nebyl nalezen"),
            QStringLiteral("Soubor ") + path +
                QStringLiteral(" nebyl nalezen.\nZkontrolujte, zda jste jej omylem nevymazali, a "
                               "případně přiřaďte tomuto výrazu jiný zvuk pomocí formuláře Upravit "
                               "výraz."));
}

void TQuestionPanel::ShowPicture(const QString& path)
{
    // Without a picture window, pictures are skipped silently.
    if (!m_preview)
        return;
    if (!QFileInfo(path).isFile()) {
        m_preview->hide();
        m_messages.Warning(
            QStringLiteral("Soubor nebyl nalezen"),
            QStringLiteral("Soubor ") + path +
                QStringLiteral(" nebyl nalezen.\nZkontrolujte, zda jste jej omylem nevymazali, a "
                               "případně přiřaďte tomuto výrazu jiný obrázek pomocí formuláře "
                               "Upravit výraz."));
        return;
    }
    // A file that is no picture has had its warning; the window stays away rather than showing nothing.
    if (!m_preview->LoadPicture(path)) {
        m_preview->hide();
        return;
    }
    // The window is placed only for the first picture of a run or after it was closed; otherwise
    // it stays where the user left it.
    if (m_placementPending || !m_preview->isVisible())
        PlacePreview();
}

void TQuestionPanel::PlacePreview()
{
    // Beside the window by default, in the unit of the stored keys: the centre in per cent of the screen.
    QWidget* owner = window();
    const QRect frame = owner->frameGeometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024x768 screen is assumed.
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    TPreviewPlacement defaults;
    // If the right edge of the frame plus 8 plus the default width would pass the screen's edge,
    // the window goes 8 to the left of the frame instead, but never left of 0. For example, with
    // the frame's right edge at 677, a width of 400 and a screen 1920 wide, left is 685 and
    // leftPercent is (685 + 200) * 100 / 1920 = 46.
    int left = frame.right() + 8;
    if (left + defaults.width > screenSize.width())
        left = std::max(0, frame.left() - 8 - defaults.width);
    if (screenSize.width() > 0 && screenSize.height() > 0) {
        defaults.leftPercent = (left + defaults.width / 2) * 100 / screenSize.width();
        defaults.topPercent = (frame.top() + defaults.height / 2) * 100 / screenSize.height();
    }
    m_preview->SetMode(0);
    m_preview->PlaceAndShow(m_preview->ReadPlacement(2, defaults));
    // Clearing the flag lets later pictures of the run keep the window where it is.
    m_placementPending = false;
    // The question window is activated again and the answer box focused, so typing continues there
    // after the picture window appears.
    owner->activateWindow();
    FocusAnswer();
}

void TQuestionPanel::PictureButton()
{
    // The picture window may have been closed meanwhile: the button brings the picture back.
    if (m_view.showPicture && m_preview && (m_placementPending || !m_preview->isVisible()))
        ShowPicture(m_view.pictureFile);
    // The focus returns to the answer box whether or not the picture was shown again.
    FocusAnswer();
}

void TQuestionPanel::ShowOutcome(const TAnswerOutcome& outcome, const TAnswerDifference& difference)
{
    const bool correct = outcome.verdict.Correct;
    const QColor colour = correct ? kGreen : kRed;
    m_lVaseOdpoved->setText(outcome.typed);
    m_lSpravnaOdpoved->setText(outcome.expected);
    // The typed answer row shows only when the typed text differs verbatim from the expected one,
    // so an answer accepted by a tolerance still shows what was typed.
    m_lblYourAnswer->setVisible(outcome.verdict.DiffersVerbatim);
    m_lVaseOdpoved->setVisible(outcome.verdict.DiffersVerbatim);
    m_lVyhodnoceni->setText(correct ? QStringLiteral("Správně") : QStringLiteral("Špatně"));
    SetColour(m_lVyhodnoceni, colour);
    SetColour(m_lVaseOdpoved, colour);
    // Only the counter that just changed is coloured: a correct answer turns Správně green and
    // Špatně black, and a wrong one does the reverse.
    SetColour(m_lSpravne, correct ? kGreen : kBlack);
    SetColour(m_lSpatne, correct ? kBlack : kRed);

    m_lUznano->setText(difference.ToleranceText());
    // The difference row needs both a non-verbatim answer and at least one mark; otherwise it is
    // emptied and hidden with its caption.
    const bool marked = outcome.verdict.DiffersVerbatim && difference.HasMarks();
    // The typed text on a pale red ground, an arrow, then the expected text on a pale green
    // ground, each cut to 80 characters.
    m_lRozdil->setText(marked
                           ? MarkedHtml(outcome.typed, difference.typedMarks, QColor(255, 200, 200)) +
                                 QStringLiteral("&nbsp;&nbsp;→&nbsp;&nbsp;") +
                                 MarkedHtml(outcome.expected, difference.expectedMarks, QColor(190, 240, 190))
                           : QString());
    m_lRozdilPopis->setVisible(marked);
    m_lRozdil->setVisible(marked);
}

void TQuestionPanel::ShowFigures(int asked, int count, int correct, int wrong, int success)
{
    m_lSpravne->setText(QString::number(correct));
    m_lSpatne->setText(QString::number(wrong));
    // Values are shown as given: success 75 reads "75%", and asked 3 of count 20 reads "3/20".
    m_lUspesnost->setText(QString::number(success) + QLatin1Char('%'));
    m_lVyzkouseno->setText(QStringLiteral("%1/%2").arg(asked).arg(count));
}

void TQuestionPanel::EndRun()
{
    // Stopping and closing the player releases the last sound of the run.
    m_mpZvuk->Stop();
    m_mpZvuk->Close();
    if (m_preview)
        m_preview->hide();
    // With an empty view the speak button's source has nothing to say, so the Update below
    // disables it.
    m_view = {};
    m_sbZvuk->setEnabled(false);
    m_sbObrazek->setEnabled(false);
    m_sbVyslovit->StopSpeaking();
    m_sbVyslovit->Update();
}

void TQuestionPanel::SetSpeaker(TSpeaker* speaker)
{
    m_sbVyslovit->SetSpeaker(speaker);
}

void TQuestionPanel::SetQuestionLanguage(const QString& language)
{
    m_questionLanguage = language;
    // Update reads the source again, so the button follows the new language at once.
    m_sbVyslovit->Update();
}

QString TQuestionPanel::AnswerText() const
{
    return m_eOdpoved->text();
}

void TQuestionPanel::FocusAnswer()
{
    m_eOdpoved->setFocus(Qt::OtherFocusReason);
}

bool TQuestionPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_eOdpoved && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter belongs to the answer box alone: an empty box does nothing, no button of the window
            // fires.
            if (!m_eOdpoved->text().isEmpty())
                emit AnswerSubmitted(m_eOdpoved->text());
            return true;
        }
    }
    // Other keys, and events for other objects, go on to QWidget's handling.
    return QWidget::eventFilter(watched, event);
}
