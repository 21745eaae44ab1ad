/*
 * Runs one teaching session over a list of expressions. Each row is first shown with its answer
 * while a one-second countdown runs. It is then asked until Enter is pressed, and after a
 * two-second verdict the schedule either moves on or shows the same row again. StartRun resets all
 * state and calls ShowExpression; Timer1Timer leads to AskExpression, the Enter filter to
 * AnswerEntered, and Timer2Timer to bDalsiClick or bOpakovatClick, which loop back to
 * ShowExpression until the schedule runs out. m_phase decides which of these steps may act. m_run
 * is bumped on every start and close, so a step whose sound, picture or message let the window
 * close stops instead of carrying on.
 */
#include "teaching/TfrmVyuka.h"

#include "media/TMediaPlayer.h"
#include "media/TPlaybackToggles.h"
#include "media/TfrmNahled.h"
#include "platform/TClock.h"
#include "platform/TClockTimer.h"
#include "platform/TMessageService.h"
#include "platform/TWidgets.h"
#include "platform/TWindowPlacement.h"
#include "widgets/TSpeakButton.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using TWidgets::NamedLabel;

// One tick per second of display time; Timer1Timer lowers m_secondsLeft by one at each timeout.
constexpr int kCountdownMs = 1000;
// How long the verdict stays on screen before Timer2Timer chooses between the next row and a
// repeat.
constexpr int kPauseMs = 2000;

const QColor kGrey(0x80, 0x80, 0x80);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xd0, 0x00, 0x00);

QString InstructionText()
{
    return QStringLiteral("Napište správnou odpověď.");
}

// The shown panel's boxes are created read-only; only the typed answer box is editable.
QLineEdit* Box(const char* name, bool readOnly, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(readOnly);
    return box;
}

// The label becomes the box's buddy, so its caption belongs to the box for mnemonics and
// accessibility; StartRun sets its text from the run's settings.
QLabel* Caption(const char* name, QLineEdit* box, QWidget* parent)
{
    QLabel* caption = NamedLabel(name, {}, parent);
    caption->setBuddy(box);
    return caption;
}

// The icon comes from the parent's style, so it follows the platform theme.
QToolButton* MediaButton(const char* name, const QString& hint, QStyle::StandardPixmap icon, QWidget* parent)
{
    return TWidgets::IconButton(name, hint, parent->style()->standardIcon(icon), parent);
}

void Colour(QLabel* label, const QColor& colour)
{
    TWidgets::Tint(label, colour);
}

} // namespace

TfrmVyuka::TfrmVyuka(TClock& clock, TMessageService& messages, TfrmNahled& preview, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_messages(messages), m_preview(preview)
{
    setObjectName(QStringLiteral("frmVyuka"));
    setWindowTitle(QStringLiteral("Výuka výrazů"));

    // Both panels sit in one stacked widget, so ShowExpression and AskExpression switch between
    // memorising and answering with setCurrentWidget alone.
    m_panels = new QStackedWidget(this);
    m_pZobrazeni = BuildMemorisingPanel();
    m_pVyzkouseni = BuildAnsweringPanel();
    m_panels->addWidget(m_pZobrazeni);
    m_panels->addWidget(m_pVyzkouseni);

    auto* root = new QVBoxLayout(this);
    root->addWidget(m_panels);
    root->addWidget(BuildProgress());
    root->addWidget(BuildStatistics());

    // The two step buttons are run by the window itself; the user is not offered them.
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    m_bOpakovat = new QPushButton(QStringLiteral("Opakovat tento výraz"), panel1);
    m_bOpakovat->setObjectName(QStringLiteral("bOpakovat"));
    m_bDalsi = new QPushButton(QStringLiteral("Další výraz"), panel1);
    m_bDalsi->setObjectName(QStringLiteral("bDalsi"));
    panel1->hide();
    connect(m_bOpakovat, &QPushButton::clicked, this, [this] { bOpakovatClick(); });
    connect(m_bDalsi, &QPushButton::clicked, this, [this] { bDalsiClick(); });

    m_mpZvuk = new TMediaPlayer(this);
    m_mpZvuk->setObjectName(QStringLiteral("mpZvuk"));
    // When a sound ends the device is closed, so the next press of a sound button plays it again.
    connect(m_mpZvuk, &TMediaPlayer::PlaybackFinished, this, [this] {
        m_mpZvuk->Stop();
        m_mpZvuk->Close();
    });

    // Timer1 ticks the countdown and Timer2 times the verdict pause, both driven by the shared
    // clock; neither is started here.
    m_timer1 = new TClockTimer(clock, kCountdownMs, this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer2 = new TClockTimer(clock, kPauseMs, this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    connect(m_timer1, &TClockTimer::Timeout, this, [this] { Timer1Timer(); });
    connect(m_timer2, &TClockTimer::Timeout, this, [this] { Timer2Timer(); });

    // The window is fixed at its laid-out size but is at least 460 pixels wide.
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

QWidget* TfrmVyuka::BuildMemorisingPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pZobrazeni"));
    m_eOtazka = Box("eOtazka", true, panel);
    m_lblShownQuestion = Caption("Label2", m_eOtazka, panel);
    m_eOdpoved = Box("eOdpoved", true, panel);
    m_lblShownAnswer = Caption("Label1", m_eOdpoved, panel);
    QLabel* label11 =
        NamedLabel("Label11", QStringLiteral("Snažte se zapamatovat si správnou odpověď"), panel);
    Colour(label11, kGrey);
    m_progressBar1 = new QProgressBar(panel);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar shows no text, so it takes the hint label's text as its accessible name.
    m_progressBar1->setAccessibleName(label11->text());
    m_progressBar1->setTextVisible(false);
    m_progressBar1->setFixedHeight(8);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lblShownQuestion);
    layout->addWidget(m_eOtazka);
    layout->addWidget(m_lblShownAnswer);
    layout->addWidget(m_eOdpoved);
    layout->addSpacing(6);
    layout->addWidget(label11);
    layout->addWidget(m_progressBar1);
    layout->addStretch();
    return panel;
}

QWidget* TfrmVyuka::BuildAnsweringPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pVyzkouseni"));
    m_eOtazka2 = Box("eOtazka2", true, panel);
    m_lblAskedQuestion = Caption("Label3", m_eOtazka2, panel);
    m_eOdpoved2 = Box("eOdpoved2", false, panel);
    m_lblTypedAnswer = Caption("Label4", m_eOdpoved2, panel);
    // Starts with the instruction; SetVerdict replaces its text and colour with the verdict, and
    // Timer2Timer puts the instruction back.
    m_lblInstruction = NamedLabel("Label12", InstructionText(), panel);
    Colour(m_lblInstruction, kGrey);
    // Lets eventFilter catch Return and Enter in the answer box and turn them into AnswerEntered.
    m_eOdpoved2->installEventFilter(this);

    // The answering panel's own sound and picture buttons lie outside what the user sees; they do what the
    // buttons below the panels do.
    m_sbZvuk2 = MediaButton("sbZvuk2", QStringLiteral("Přehrát zvuk"), QStyle::SP_MediaVolume, panel);
    m_sbObrazek2 =
        MediaButton("sbObrazek2", QStringLiteral("Ukázat obrázek"), QStyle::SP_FileDialogContentsView, panel);
    m_sbZvuk2->hide();
    m_sbObrazek2->hide();
    connect(m_sbZvuk2, &QToolButton::clicked, this, [this] { ToggleSound(); });
    connect(m_sbObrazek2, &QToolButton::clicked, this, [this] { ShowPicture(); });

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lblAskedQuestion);
    layout->addWidget(m_eOtazka2);
    layout->addWidget(m_lblTypedAnswer);
    layout->addWidget(m_eOdpoved2);
    layout->addSpacing(6);
    layout->addWidget(m_lblInstruction);
    layout->addStretch();
    return panel;
}

QWidget* TfrmVyuka::BuildProgress()
{
    auto* bar = new QWidget(this);
    QLabel* label6 = NamedLabel("Label6", QStringLiteral("Průběh výuky"), bar);

    // The progress drawn as two flat shapes: the track, and the fill over it.
    m_shape2 = new QFrame(bar);
    m_shape2->setObjectName(QStringLiteral("Shape2"));
    // The track width is kept as a property, and ShowProgress reads it back to scale the fill.
    m_shape2->setProperty("tag", TTeachingSchedule::TrackWidth);
    m_shape2->setFixedSize(TTeachingSchedule::TrackWidth, 14);
    m_shape2->setAccessibleName(label6->text());
    // The track in the colours of a text field, so that it stands out also on a dark desktop.
    m_shape2->setStyleSheet(QStringLiteral("#Shape2 { background: palette(base); border: 1px solid palette(mid); }"));
    // The fill is a child of the track, starts at zero width and is as tall as the track; only its
    // width changes later.
    m_shape1 = new QFrame(m_shape2);
    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setStyleSheet(QStringLiteral("#Shape1 { background: palette(highlight); border: none; }"));
    m_shape1->setGeometry(0, 0, 0, m_shape2->height());
    m_lProcenta = NamedLabel("lProcenta", QStringLiteral("0 %"), bar);
    m_lProcenta->setMinimumWidth(40);

    m_sbObrazek =
        MediaButton("sbObrazek", QStringLiteral("Ukázat obrázek"), QStyle::SP_FileDialogContentsView, bar);
    m_sbZvuk = MediaButton("sbZvuk", QStringLiteral("Přehrát zvuk"), QStyle::SP_MediaVolume, bar);
    auto* button1 = new QPushButton(QStringLiteral("Ukončit výuku"), bar);
    button1->setObjectName(QStringLiteral("Button1"));
    button1->setAutoDefault(false);
    connect(m_sbZvuk, &QToolButton::clicked, this, [this] { ToggleSound(); });
    connect(m_sbObrazek, &QToolButton::clicked, this, [this] { ShowPicture(); });
    connect(button1, &QPushButton::clicked, this, &QWidget::close);
    // Escape ends the teaching as the button does.
    TWidgets::PrepareKeyboard(this, {}, button1);
    m_sbVyslovit = new TSpeakButton(QStringLiteral("Vyslovit otázku, a dokud je vidět, i odpověď (F12)"), bar);
    // Nothing is returned while idle or when m_row is past the items, so Current() is never called
    // on a row that does not exist.
    m_sbVyslovit->SetSource([this] {
        QList<TUtterance> said;
        if (m_phase == TPhase::Idle || m_row >= m_settings.Count())
            return said;
        const TTeachingItem& item = Current();
        said << TUtterance{m_settings.Question(item), m_settings.languages.Asked(m_settings.swapped)};
        if (m_phase == TPhase::Memorising)
            said << TUtterance{m_settings.Answer(item), m_settings.languages.Expected(m_settings.swapped)};
        return said;
    });

    auto* layout = new QGridLayout(bar);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(label6, 0, 0, 1, 2);
    layout->addWidget(m_shape2, 1, 0);
    layout->addWidget(m_lProcenta, 1, 1);
    layout->setColumnStretch(2, 1);
    layout->addWidget(m_sbObrazek, 1, 3);
    layout->addWidget(m_sbZvuk, 1, 4);
    layout->addWidget(m_sbVyslovit, 1, 5);
    layout->addWidget(button1, 1, 6);
    return bar;
}

QWidget* TfrmVyuka::BuildStatistics()
{
    auto* group = new QGroupBox(QStringLiteral("Statistika"), this);
    group->setObjectName(QStringLiteral("gbStatistika"));
    m_lVyrazCelkem = NamedLabel("lVyrazCelkem", {}, group);
    m_lBlok = NamedLabel("lBlok", {}, group);
    m_lCasomira = NamedLabel("lCasomira", {}, group);
    auto* layout = new QGridLayout(group);
    const auto add = [&](int column, const char* name, const QString& caption, QLabel* value) {
        QLabel* captionLabel = NamedLabel(name, caption, group);
        captionLabel->setBuddy(value);
        layout->addWidget(captionLabel, 0, column);
        layout->addWidget(value, 1, column);
    };
    add(0, "lVyrazCelkemPopis", QStringLiteral("Naučeno výrazů"), m_lVyrazCelkem);
    add(1, "lBlokPopis", QStringLiteral("Skupina výrazu"), m_lBlok);
    add(2, "lCasomiraPopis", QStringLiteral("Časomíra"), m_lCasomira);
    return group;
}

// ---- The run ---------------------------------------------------------------------------------------------

void TfrmVyuka::StartRun(const TTeachingSettings& settings)
{
    // Stopping both timers first keeps a tick from a previous run from acting on the new settings.
    m_timer1->Stop();
    m_timer2->Stop();
    m_settings = settings;
    // Bumping the run counter makes any step of a previous run that is still in progress give up
    // at its next check.
    ++m_run;

    m_lblShownQuestion->setText(m_settings.questionCaption);
    m_lblAskedQuestion->setText(m_settings.questionCaption);
    m_lblShownAnswer->setText(m_settings.answerCaption);
    m_lblTypedAnswer->setText(m_settings.answerCaption);
    m_lVyrazCelkem->setText(m_settings.LearnedStartText());

    m_schedule.Start(m_settings.Count(), m_settings.groupSize, m_settings.passes);
    // The group label starts as "1/" followed by GroupPasses(), for example "1/3" when that
    // returns 3.
    m_lBlok->setText(QStringLiteral("1/") + QString::number(m_schedule.GroupPasses()));
    m_shape1->resize(0, m_shape2->height());
    m_lProcenta->setText(QStringLiteral("0 %"));
    // The countdown is reset for the run, and the range set next makes a full bar equal to the
    // display time.
    m_secondsLeft = m_settings.DisplaySeconds();
    m_progressBar1->setRange(0, m_secondsLeft);
    m_progressBar1->setValue(m_secondsLeft);
    m_eOdpoved2->setReadOnly(false);
    SetVerdict(InstructionText(), kGrey);
    m_row = 0;

    // The window is centred only when it is first shown; a window already open keeps its place.
    if (!isVisible())
        TWindowPlacement::CenterOnScreen(this);
    show();
    raise();
    activateWindow();
    // An empty list shows the window and closes it at once, which still emits Closed;
    // ShowExpression is never reached, because Current() needs a row.
    if (m_settings.items.isEmpty()) {
        close();
        return;
    }
    ShowExpression();
}

void TfrmVyuka::SetSpeaker(TSpeaker* speaker)
{
    m_sbVyslovit->SetSpeaker(speaker);
}

// m_row must index an existing item; callers check the phase or the empty list first.
const TTeachingItem& TfrmVyuka::Current() const
{
    return m_settings.items.at(m_row);
}

void TfrmVyuka::ShowExpression()
{
    // The run is remembered because StartRowSound and ShowRowPicture may show messages or windows,
    // during which the user can close this one.
    const quint64 run = m_run;
    m_phase = TPhase::Memorising;
    m_panels->setCurrentWidget(m_pZobrazeni);

    const TTeachingItem& item = Current();
    const QString& question = m_settings.Question(item);
    m_eOtazka->setText(question.isEmpty() ? QStringLiteral("( u tohoto výrazu není zadána textová otázka )")
                                          : question);
    // Moving the cursor to the start makes a long text show its beginning rather than its end.
    m_eOtazka->setCursorPosition(0);
    m_eOdpoved->setText(m_settings.Answer(item));
    m_eOdpoved->setCursorPosition(0);

    // Speech from the previous step is cut off, and the button is refreshed for the new phase.
    m_sbVyslovit->StopSpeaking();
    m_sbVyslovit->Update();
    if (!StartRowSound(false))
        return;
    ShowRowPicture();
    // Either the run ended or the phase moved on meanwhile, so the countdown must not start.
    if (run != m_run || m_phase != TPhase::Memorising)
        return;

    m_lCasomira->setText(QString::number(m_secondsLeft) + QStringLiteral(" s."));
    // The bar is refilled here because a repeated row reuses m_secondsLeft, which Timer1Timer has
    // already reset.
    m_progressBar1->setValue(m_secondsLeft);
    m_timer1->Start();
}

void TfrmVyuka::Timer1Timer()
{
    // Example: with a display time of 3 the ticks show 2, 1 and 0 s., and the third tick asks. The
    // bar is kept at zero or above.
    --m_secondsLeft;
    m_progressBar1->setValue(std::max(0, m_secondsLeft));
    m_lCasomira->setText(QString::number(m_secondsLeft) + QStringLiteral(" s."));
    if (m_secondsLeft > 0)
        return;
    m_timer1->Stop();
    // Reset now, so the next showing, whether a repeat or a new row, starts the full countdown.
    m_secondsLeft = m_settings.DisplaySeconds();
    AskExpression();
}

void TfrmVyuka::AskExpression()
{
    const quint64 run = m_run;
    m_phase = TPhase::Answering;
    m_panels->setCurrentWidget(m_pVyzkouseni);
    m_eOtazka2->setText(m_settings.Question(Current()));
    m_eOtazka2->setCursorPosition(0);
    // The box is emptied for every asking, a repeat included.
    m_eOdpoved2->clear();
    m_sbVyslovit->StopSpeaking();
    m_sbVyslovit->Update();

    if (!StartRowSound(true))
        return;
    ShowRowPicture();
    if (run != m_run || m_phase != TPhase::Answering)
        return;
    FocusAnswer();
}

bool TfrmVyuka::AnswerIsRight() const
{
    // Exact: every character, letter case, diacritics and spaces count; the book's tolerances play no part.
    return m_eOdpoved2->text() == m_settings.Answer(Current());
}

void TfrmVyuka::AnswerEntered()
{
    // Enter is ignored while memorising or idle. During the pause it only shows the same verdict
    // again, because the box is read-only.
    if (m_phase != TPhase::Answering && m_phase != TPhase::Pause)
        return;
    if (AnswerIsRight())
        SetVerdict(QStringLiteral("SPRÁVNÁ odpověď. Následuje výuka dalšího výrazu."), kGreen);
    else
        SetVerdict(QStringLiteral("ŠPATNÁ odpověď. Výuka výrazu bude zopakována."), kRed);
    // Read-only keeps the answer from being edited during the pause, so Timer2Timer judges the
    // same text the verdict was given for.
    m_eOdpoved2->setReadOnly(true);
    m_phase = TPhase::Pause;
    // Enter pressed again during the pause does not lengthen it.
    if (!m_timer2->IsActive())
        m_timer2->Start();
}

void TfrmVyuka::Timer2Timer()
{
    m_timer2->Stop();
    m_eOdpoved2->setReadOnly(false);
    // The preview is hidden before moving on; ShowExpression shows it again if the row has a
    // picture.
    HidePreview();
    // The answer is judged before bDalsiClick or bOpakovatClick change the row, because
    // AnswerIsRight compares against Current().
    if (AnswerIsRight())
        bDalsiClick();
    else
        bOpakovatClick();
    // The verdict is reset last; it is next seen when the answering panel returns.
    SetVerdict(InstructionText(), kGrey);
}

void TfrmVyuka::bDalsiClick()
{
    // Advance gives the next row number counted from 1, or nothing once the schedule is done; the
    // progress is redrawn in both cases.
    const std::optional<int> next = m_schedule.Advance();
    ShowProgress();
    if (!next) {
        m_phase = TPhase::Idle;
        m_messages.Information(QStringLiteral("Výuka dokončena"),
                               QStringLiteral("Výuka výrazů byla dokončena."));
        // Closing runs closeEvent, which sets the phase to idle again and emits Closed.
        close();
        return;
    }
    // Example: a row number of 5 from the schedule gives m_row 4.
    m_row = *next - 1;
    ShowExpression();
}

void TfrmVyuka::bOpakovatClick()
{
    // A repeat shows the same row again, starting from its memorising step.
    ShowExpression();
}

void TfrmVyuka::ShowProgress()
{
    // The fill width comes from the schedule, scaled to the track width stored in the tag.
    m_shape1->resize(m_schedule.FillWidth(m_shape2->property("tag").toInt()), m_shape2->height());
    m_lProcenta->setText(m_schedule.PercentText());
    m_lVyrazCelkem->setText(m_schedule.LearnedText());
    m_lBlok->setText(m_schedule.GroupPassText());
}

void TfrmVyuka::SetVerdict(const QString& text, const QColor& colour)
{
    m_lblInstruction->setText(text);
    Colour(m_lblInstruction, colour);
}

// ---- Sound and picture -----------------------------------------------------------------------------------

bool TfrmVyuka::StartRowSound(bool answering)
{
    const quint64 run = m_run;
    const QString zvuk = Current().zvuk;
    // Both sound buttons are enabled only while the row has a sound.
    m_sbZvuk->setEnabled(!zvuk.isEmpty());
    m_sbZvuk2->setEnabled(!zvuk.isEmpty());
    if (zvuk.isEmpty())
        return true;

    // Stopping fails when nothing is open; then there is nothing to close either.
    if (m_mpZvuk->Stop())
        m_mpZvuk->Close();
    m_mpZvuk->SetFileName(zvuk);
    // Play is tried only when Open succeeded.
    const bool playing = m_mpZvuk->Open() && m_mpZvuk->Play();
    // If the run ended while the file was being opened, no warning is shown.
    if (run != m_run)
        return false;
    // A warning is shown only when playback failed and WarnNoOutput returned false. The asking
    // step gives the longer advice.
    if (!playing && !TPlaybackToggles::WarnNoOutput(*m_mpZvuk, m_messages, zvuk)) {
        if (answering)
            m_messages.Warning(
                QStringLiteral("Soubor nebyl nalezen"),
                QStringLiteral("Soubor ") + zvuk +
                    QStringLiteral(" nebyl nalezen nebo se nejedná o platný zvukový soubor.\n"
                                   "Zkontrolujte, zda jste jej omylem nevymazali, a případně přiřaďte "
                                   "tomuto výrazu jiný zvuk pomocí formuláře Upravit výraz."));
        else
            m_messages.Warning(QStringLiteral("Memorin"),
                               QStringLiteral("Soubor ") + zvuk + QStringLiteral(" nebyl nalezen!"));
    }
    // The modal warning may let the window be closed; false then tells the caller to stop.
    return run == m_run;
}

void TfrmVyuka::ToggleSound()
{
    if (m_phase == TPhase::Idle)
        return;
    // Ignored while idle, because then there may be no valid current row.
    TPlaybackToggles::ToggleTeaching(*m_mpZvuk, m_messages, Current().zvuk);
}

void TfrmVyuka::ShowRowPicture()
{
    const QString obrazek = Current().obrazek;
    m_sbObrazek->setEnabled(!obrazek.isEmpty());
    m_sbObrazek2->setEnabled(!obrazek.isEmpty());
    if (obrazek.isEmpty()) {
        HidePreview();
        return;
    }
    // A preview already on screen stays where the user has put it; otherwise it opens where it was last.
    if (!m_preview.isVisible()) {
        // Mode 0 is the mode HidePreview hides. The stored placement for key 2 is used, with this
        // window's default as the fallback.
        m_preview.SetMode(0);
        m_preview.PlaceAndShow(m_preview.ReadPlacement(2, DefaultPreviewPlacement()));
    }
    // The picture is loaded every time, so a preview already on screen switches to this row's
    // picture.
    m_preview.LoadPicture(obrazek);
}

void TfrmVyuka::ShowPicture()
{
    if (m_phase == TPhase::Idle || Current().obrazek.isEmpty())
        return;
    ShowRowPicture();
    // Showing the preview can take the focus, so the answer box gets it back.
    FocusAnswer();
}

void TfrmVyuka::FocusAnswer()
{
    // The preview may have taken the activation; typing goes on in the answer box.
    activateWindow();
    m_eOdpoved2->setFocus();
}

TPreviewPlacement TfrmVyuka::DefaultPreviewPlacement() const
{
    // Beside this window on its right, top edges level; the keys hold the centre in percent of the screen.
    TPreviewPlacement placement;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen or an empty geometry, the placement stays default-constructed.
    const QSize area = screen ? screen->geometry().size() : QSize();
    if (area.isEmpty())
        return placement;
    const QRect frame = frameGeometry();
    // Example: frame right edge at 959, width 400 and screen width 1920 give centreX 960 + 200 =
    // 1160, so leftPercent is 1160 * 100 / 1920 = 60 after integer division.
    const qint64 centreX = qint64(frame.right()) + 1 + placement.width / 2;
    const qint64 centreY = qint64(frame.top()) + placement.height / 2;
    // The 64-bit products cannot overflow, and the percentages are clamped to 0..100.
    placement.leftPercent = int(std::clamp<qint64>(centreX * 100 / area.width(), 0, 100));
    placement.topPercent = int(std::clamp<qint64>(centreY * 100 / area.height(), 0, 100));
    return placement;
}

void TfrmVyuka::HidePreview()
{
    // The preview serves this window only while it is not modal.
    if (m_preview.isVisible() && m_preview.Mode() == 0)
        m_preview.hide();
}

// ---- Keys and closing ------------------------------------------------------------------------------------

bool TfrmVyuka::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_eOdpoved2 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AnswerEntered();
            // Returning true consumes the key, so the line edit never sees that Return.
            return true;
        }
    }
    // All other events go on to the base class.
    return QWidget::eventFilter(watched, event);
}

void TfrmVyuka::closeEvent(QCloseEvent* event)
{
    // Closing is never refused. A sound still playing plays on.
    event->accept();
    // Bumping the run counter makes every step still in progress give up at its next check.
    ++m_run;
    m_phase = TPhase::Idle;
    m_sbVyslovit->StopSpeaking();
    m_sbVyslovit->Update();
    HidePreview();
    m_timer1->Stop();
    m_timer2->Stop();
    // Left at the full display time, ready for the next run.
    m_secondsLeft = m_settings.DisplaySeconds();
    // Emitted last, after the timers, speech and preview are settled.
    emit Closed();
}
