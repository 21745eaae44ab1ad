/*
 * Adds or edits an expression of a chapter: a text question, an answer, a note, a sound file and a
 * picture file. Controls are placed by hand, in rows listed in m_rows, and LayOutRows stacks the
 * shown rows and sizes the window. The rows shown follow the book's allowed question types. The
 * dialog can record a sound through TMediaPlayer into a prepared numbered .wav file in the user's
 * sound folder, play sounds and ask for a picture preview. Function keys F7 to F11, some acting on
 * release through an event filter on every child, drive the buttons. On hide, Prepare's prepared
 * file is removed unless a saved expression uses it. In Add mode Save keeps the dialog open for
 * the next expression; in Edit mode it accepts.
 */
#include "library/TfrmPridatVyraz.h"

#include "data/TDataStore.h"
#include "data/TSession.h"
#include "data/TSoundFolders.h"
#include "library/TExpressionRecords.h"
#include "media/TMediaPlayer.h"
#include "media/TPlaybackToggles.h"
#include "platform/TClock.h"
#include "platform/TEnvironment.h"
#include "platform/TFileDialogService.h"
#include "platform/TMessageService.h"
#include "platform/TWidgets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

const QString kCaptionAdd = QStringLiteral("Přidat výraz");
const QString kNotFound = QStringLiteral("Soubor nebyl nalezen");

// The rows are 48 pixels apart from 8 down, each edit 16 pixels below its label; the status line sits at
// 256 less 48 for each hidden row, the buttons 8 above it, and the window ends 68 below the buttons.
constexpr int kWidth = 560;
constexpr int kMargin = 8;
constexpr int kFirstRowTop = 8;
constexpr int kRowStep = 48;
constexpr int kEditBelowLabel = 16;
constexpr int kStatusTop = 256;
constexpr int kButtonsAboveStatus = 8;
constexpr int kHeightBelowButtons = 68;
constexpr int kButtonGap = 2;

// An edit that reports every key it has handled, so that a letter can also act after it is typed.
class TKeyEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    // Empty by default, in which case the edit behaves as a plain QLineEdit.
    std::function<void(const QKeyEvent&)> afterKey;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        QLineEdit::keyPressEvent(event);
        if (afterKey)
            afterKey(*event);
    }
};

using TWidgets::NamedLabel;

// Only names the given edit and makes it the label's buddy; it returns the same pointer, so any
// QLineEdit subclass can pass through.
QLineEdit* Edit(QLineEdit* edit, const char* name, QLabel* label)
{
    edit->setObjectName(QLatin1String(name));
    label->setBuddy(edit);
    return edit;
}

QToolButton* SpeedButton(const char* name, const QString& hint, const QIcon& icon, QWidget* parent)
{
    QToolButton* button = TWidgets::IconButton(name, hint, icon, parent);
    // NoFocus keeps a mouse click on these buttons from taking the focus away from the edit being
    // typed in.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The red dot of a record button.
QIcon RecordIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd0, 0x20, 0x20));
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(pixmap);
}

QString FolderOf(const QString& path)
{
    // An empty path gives an empty folder, which StartFolder skips, rather than the absolute path
    // of an empty file name.
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

// The database's own files are never played, shown or stored as an expression's sound or picture: reading
// them here would cost the database its locks (see TDataStore::Open). True (and said) when path is one.
bool RefusedAsMedia(const TDataStore& store, TMessageService& messages, const QString& path)
{
    if (!store.IsDatabaseFile(path))
        return false;
    messages.Warning(QStringLiteral("Nevhodný soubor"),
                     QStringLiteral("Soubor ") + path +
                         QStringLiteral(" je databáze programu Memorin; jako zvuk ani jako obrázek jej nelze "
                                        "použít.\nVyberte, prosím, jiný soubor."));
    return true;
}

// A file dialog opens where the files it chooses live: beside the file chosen so far, else where the last one
// was chosen, else in the user's own folder; never by default in the program folder, among the database
// files.
QString StartFolder(const QString& current, const QString& last, const QString& own)
{
    // Candidates are tried in order and must be existing directories. If the current file is
    // C:/a/x.mp3 and C:/a exists, C:/a wins; otherwise the last folder, then own.
    for (const QString& folder : {FolderOf(current), last})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    // When no candidate exists, the empty string leaves the choice of start folder to the file
    // dialog service.
    return QFileInfo(own).isDir() ? own : QString();
}

} // namespace

TfrmPridatVyraz::TfrmPridatVyraz(TDataStore& store, TMessageService& messages, TFileDialogService* fileDialogs,
                                 const TClock& clock, const TSession& session, const TEnvironment& env,
                                 TMediaPlayer& player)
    : TAddEditDialog(kCaptionAdd, QStringLiteral("Upravit výraz")), m_store(store), m_messages(messages),
      m_fileDialogs(fileDialogs), m_clock(clock), m_session(session), m_env(env), m_player(player)
{
    setObjectName(QStringLiteral("frmPridatVyraz"));
    BuildTextRows();
    BuildSoundRow();
    BuildPictureRow();
    BuildButtons();
    LayOutRows();
    // Only children existing at this point are filtered; this is what lets eventFilter see key
    // releases that edits would otherwise keep.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

TfrmPridatVyraz::TRowPlaces TfrmPridatVyraz::RowPlaces() const
{
    TRowPlaces places;
    places.editHeight = m_eOdpoved->sizeHint().height();
    // A slot is one square button of edit height plus a 2-pixel gap, so buttons placed by Button()
    // never touch each other or the edit.
    places.slot = places.editHeight + kButtonGap;
    places.fullWidth = kWidth - 2 * kMargin;
    return places;
}

QPoint TfrmPridatVyraz::TRowPlaces::Label() const
{
    return QPoint(kMargin, 0);
}

QPoint TfrmPridatVyraz::TRowPlaces::Edit() const
{
    return QPoint(kMargin, kEditBelowLabel);
}

QPoint TfrmPridatVyraz::TRowPlaces::Hint(const QLabel* label) const
{
    return QPoint(kMargin + label->sizeHint().width() + 8, 0);
}

QPoint TfrmPridatVyraz::TRowPlaces::Button(int fromRight) const
{
    // With fullWidth 544 and editHeight 22 (slot 24), Button(1) is at x 8+544-24+2=530 and
    // Button(3) at 482. The sound edit, 544-72=472 wide from x 8, ends at 480, leaving the 2-pixel
    // gap.
    return QPoint(kMargin + fullWidth - fromRight * slot + kButtonGap, kEditBelowLabel);
}

void TfrmPridatVyraz::BuildTextRows()
{
    m_label1 = NamedLabel("Label1", QString(), this);
    m_eOtazka = Edit(new QLineEdit(this), "eOtazka", m_label1);
    m_label2 = NamedLabel("Label2", QString(), this);
    m_eOdpoved = Edit(new QLineEdit(this), "eOdpoved", m_label2);
    QLabel* label3 = NamedLabel("Label3", QStringLiteral("Poznámka"), this);
    auto* poznamka = new TKeyEdit(this);
    m_ePoznamka = Edit(poznamka, "ePoznamka", label3);
    // No length limit: a pasted long text is kept whole, never cut without a word.
    label3->adjustSize();

    const TRowPlaces at = RowPlaces();
    for (QLineEdit* edit : {m_eOtazka, m_eOdpoved, m_ePoznamka})
        edit->resize(at.fullWidth, at.editHeight);
    // Each row lists its widgets with offsets relative to the row's top; LayOutRows adds the top
    // when it moves them.
    m_rows[TextRow] = {{m_label1, at.Label()}, {m_eOtazka, at.Edit()}};
    m_rows[AnswerRow] = {{m_label2, at.Label()}, {m_eOdpoved, at.Edit()}};
    m_rows[NoteRow] = {{label3, at.Label()}, {m_ePoznamka, at.Edit()}};

    // Enter in the question only moves on to the answer; Enter in the answer or the note saves.
    connect(m_eOtazka, &QLineEdit::returnPressed, this, [this] { m_eOdpoved->setFocus(); });
    connect(m_eOdpoved, &QLineEdit::returnPressed, this, [this] { Save(); });
    connect(m_ePoznamka, &QLineEdit::returnPressed, this, [this] { Save(); });
    poznamka->afterKey = [this](const QKeyEvent& event) {
        // Runs after the letter has been inserted into the note, so typing x both adds the
        // character and starts or stops recording; held-down repeats are ignored.
        if (event.text() == QLatin1String("x") && !event.isAutoRepeat())
            ToggleRecording();
    };
}

void TfrmPridatVyraz::BuildSoundRow()
{
    QLabel* label4 = NamedLabel("Label4", QStringLiteral("Zvuk"), this);
    QLabel* label7 = NamedLabel(
        "Label7",
        QStringLiteral("(F7 - vybrat zvuk, F9 - začít/ukončit nahrávání, F10 - přehrát/zastavit zvuk)"),
        this);
    m_eZvuk = Edit(new QLineEdit(this), "eZvuk", label4);
    m_sbNahravani = SpeedButton("sbNahravani", QStringLiteral("Nahrát zvuk"), RecordIcon(), this);
    m_sbStop = SpeedButton("sbStop", QStringLiteral("Zastavit nahrávání"),
                           style()->standardIcon(QStyle::SP_MediaStop), this);
    m_sbProchazet = SpeedButton("sbProchazet", QStringLiteral("Vybrat zvukový soubor"),
                                style()->standardIcon(QStyle::SP_DirOpenIcon), this);
    m_sbZvuk = SpeedButton("sbZvuk", QStringLiteral("Přehrát vybraný zvuk"),
                           style()->standardIcon(QStyle::SP_MediaPlay), this);
    label7->setStyleSheet(QStringLiteral("color: gray;"));
    label7->adjustSize();
    label4->adjustSize();
    m_sbZvuk->setEnabled(false);

    const TRowPlaces at = RowPlaces();
    m_eZvuk->resize(at.fullWidth - 3 * at.slot, at.editHeight);
    for (QToolButton* button : {m_sbNahravani, m_sbStop, m_sbProchazet, m_sbZvuk})
        button->resize(at.editHeight, at.editHeight);
    // Record and stop share the same slot, Button(3); ShowRecordingButtons keeps only one of them
    // visible at a time.
    m_rows[SoundRow] = {{label4, at.Label()},     {label7, at.Hint(label4)},
                        {m_eZvuk, at.Edit()},     {m_sbNahravani, at.Button(3)},
                        {m_sbStop, at.Button(3)}, {m_sbProchazet, at.Button(2)},
                        {m_sbZvuk, at.Button(1)}};

    connect(m_eZvuk, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_sbZvuk->setEnabled(!text.isEmpty() && !m_recording); });
    connect(m_sbNahravani, &QToolButton::clicked, this, [this] { StartRecording(); });
    connect(m_sbStop, &QToolButton::clicked, this, [this] { StopRecording(); });
    connect(m_sbProchazet, &QToolButton::clicked, this, [this] { BrowseSound(); });
    connect(m_sbZvuk, &QToolButton::clicked, this, [this] { PlaySound(); });
}

void TfrmPridatVyraz::BuildPictureRow()
{
    QLabel* label5 = NamedLabel("Label5", QStringLiteral("Obrázek"), this);
    QLabel* label8 = NamedLabel(
        "Label8", QStringLiteral("(F8 - vybrat obrázek, F11 - otevřít/zavřít náhled obrázku)"), this);
    m_eObrazek = Edit(new QLineEdit(this), "eObrazek", label5);
    m_sbProchazet2 = SpeedButton("sbProchazet2", QStringLiteral("Vybrat obrázkový soubor"),
                                 style()->standardIcon(QStyle::SP_DirOpenIcon), this);
    m_sbNahled = SpeedButton("sbNahled", QStringLiteral("Ukázat vybraný obrázek"),
                             style()->standardIcon(QStyle::SP_FileDialogContentsView), this);
    label8->setStyleSheet(QStringLiteral("color: gray;"));
    label8->adjustSize();
    label5->adjustSize();
    m_sbNahled->setEnabled(false);

    const TRowPlaces at = RowPlaces();
    m_eObrazek->resize(at.fullWidth - 2 * at.slot, at.editHeight);
    for (QToolButton* button : {m_sbProchazet2, m_sbNahled})
        button->resize(at.editHeight, at.editHeight);
    m_rows[PictureRow] = {{label5, at.Label()},
                          {label8, at.Hint(label5)},
                          {m_eObrazek, at.Edit()},
                          {m_sbProchazet2, at.Button(2)},
                          {m_sbNahled, at.Button(1)}};

    connect(m_eObrazek, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_sbNahled->setEnabled(!text.isEmpty()); });
    connect(m_sbProchazet2, &QToolButton::clicked, this, [this] { BrowsePicture(); });
    connect(m_sbNahled, &QToolButton::clicked, this, [this] { ShowPicture(false); });
}

void TfrmPridatVyraz::BuildButtons()
{
    m_label6 = NamedLabel("Label6", QString(), this);
    m_bOK = new QPushButton(QStringLiteral("OK"), this);
    m_bOK->setObjectName(QStringLiteral("bOK"));
    m_bStorno = new QPushButton(QStringLiteral("Zavřít"), this);
    m_bStorno->setObjectName(QStringLiteral("bStorno"));
    // Enter belongs to the edits, which decide for themselves what it does.
    const QSize buttonSize(qMax(90, m_bOK->sizeHint().width()), m_bOK->sizeHint().height());
    for (QPushButton* button : {m_bOK, m_bStorno}) {
        // Neither button is default, so Enter in an edit is not turned into an OK click.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->resize(buttonSize);
    }

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The status line's recording time is refreshed twice a second while recording.
    m_timer->setInterval(500);

    connect(m_timer, &QTimer::timeout, this, [this] { ShowRecordingTime(); });
    connect(m_bOK, &QPushButton::clicked, this, [this] { Save(); });
    connect(m_bStorno, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmPridatVyraz::~TfrmPridatVyraz()
{
    // A recording still running when the dialog is destroyed is stopped without being saved.
    if (m_recording)
        DiscardRecording();
}

void TfrmPridatVyraz::OpenForAdd(const TBookRow& book, const TChapterRow& chapter)
{
    m_book = book;
    m_chapter = chapter.cislo;
    // Cleared so that Prepare falls back to Add mode if Edit mode were requested without an
    // expression.
    m_expressionToEdit.reset();
    OpenIn(Mode::Add);
}

void TfrmPridatVyraz::OpenForEdit(const TBookRow& book, const TChapterRow& chapter, const TExpressionRow& expression)
{
    m_book = book;
    m_chapter = chapter.cislo;
    m_expressionToEdit = expression;
    OpenIn(Mode::Edit);
}

// ---- Showing and closing
// ------------------------------------------------------------------------------------

void TfrmPridatVyraz::showEvent(QShowEvent* event)
{
    // Restoring a minimised dialog shows it again without a new opening.
    if (!event->spontaneous())
        Prepare();
    QDialog::showEvent(event);
}

void TfrmPridatVyraz::Prepare()
{
    const std::optional<TExpressionRow>& expression = m_expressionToEdit;
    // Edit mode with no expression has nothing to load, so the dialog switches to Add mode.
    if (CurrentMode() == Mode::Edit && !expression)
        SetMode(Mode::Add);
    // Zero in Add mode; in Edit mode it is the expression number that UpdateExpression needs.
    m_expression = CurrentMode() == Mode::Edit ? expression->cislo : 0;

    m_playing = false;
    m_label6->clear();

    m_label1->setText(m_book ? m_book->nazevOtazka : QString());
    m_label2->setText(m_book ? m_book->nazevOdpoved : QString());
    m_label1->adjustSize();
    m_label2->adjustSize();
    // Without a book every row is shown; with one, each question row follows the book's matching
    // allowed type.
    m_shown[TextRow] = !m_book || m_book->textOtazka;
    m_shown[SoundRow] = !m_book || m_book->zvukOtazka;
    m_shown[PictureRow] = !m_book || m_book->obrazekOtazka;
    LayOutRows();

    if (CurrentMode() == Mode::Edit) {
        m_eOtazka->setText(expression->textOtazka);
        m_eOdpoved->setText(expression->odpoved);
        m_ePoznamka->setText(expression->poznamka);
        m_eZvuk->setText(expression->zvuk);
        m_eObrazek->setText(expression->obrazek);
    } else {
        for (QLineEdit* edit : {m_eOtazka, m_eOdpoved, m_ePoznamka, m_eZvuk, m_eObrazek})
            edit->clear();
    }

    // A folder that cannot be made shows when a recording is attempted.
    QDir().mkpath(TSoundFolders::UserFolder(m_env.programFolder, m_session.userName));
    PrepareRecordingFile();
    FocusFirstField();
}

void TfrmPridatVyraz::LayOutRows()
{
    int top = kFirstRowTop;
    int hidden = 0;
    for (int row = 0; row < RowCount; ++row) {
        for (const TPlaced& placed : m_rows[row]) {
            // Hidden rows are still moved, but top does not advance past them, so the next shown
            // row takes their place.
            placed.widget->setVisible(m_shown[row]);
            placed.widget->move(placed.offset.x(), top + placed.offset.y());
        }
        if (m_shown[row])
            top += kRowStep;
        else
            ++hidden;
    }
    ShowRecordingButtons();

    // With one row hidden the status line is at 256-48=208, the buttons at 200 and the window 268
    // high; with none hidden they are at 256, 248 and 316.
    const int statusTop = kStatusTop - kRowStep * hidden;
    const int buttonsTop = statusTop - kButtonsAboveStatus;
    m_bStorno->move(kWidth - kMargin - m_bStorno->width(), buttonsTop);
    // Zavřít is aligned to the right margin and OK sits one margin to its left; the status line
    // then ends one margin before OK.
    m_bOK->move(m_bStorno->x() - kMargin - m_bOK->width(), buttonsTop);
    m_label6->setGeometry(kMargin, statusTop, m_bOK->x() - 2 * kMargin, m_label6->sizeHint().height());
    // The height follows the shown rows, so a fixed size is set again on every layout.
    setFixedSize(kWidth, buttonsTop + kHeightBelowButtons);
}

void TfrmPridatVyraz::ShowAllRows()
{
    for (bool& shown : m_shown)
        shown = true;
    LayOutRows();
}

// Picks the first free name, counting up from 1. With 1.wav and 2.wav present, the next recording
// goes to 3.wav. The flag is reset so that the new file counts as unused.
void TfrmPridatVyraz::PrepareRecordingFile()
{
    const QString folder = TSoundFolders::UserFolder(m_env.programFolder, m_session.userName);
    for (int n = 1;; ++n) {
        const QString path = folder + QStringLiteral("/%1.wav").arg(n);
        if (!QFileInfo::exists(path)) {
            m_prepared = path;
            break;
        }
    }
    m_preparedKept = false;
}

// When the text row is hidden, the focus goes to the answer, which is always shown.
void TfrmPridatVyraz::FocusFirstField()
{
    (m_shown[TextRow] ? m_eOtazka : m_eOdpoved)->setFocus();
}

void TfrmPridatVyraz::done(int result)
{
    // Laid out again before the window goes, while its size can still change.
    ShowAllRows();
    TAddEditDialog::done(result);
}

void TfrmPridatVyraz::hideEvent(QHideEvent* event)
{
    // Every way of closing ends here, also the program ending while the dialog is open; minimising does not.
    if (!event->spontaneous()) {
        // A recording still running is nobody's: it stops and goes with the other unsaved takes.
        if (m_recording)
            DiscardRecording();
        // The prepared file is deleted unless a saved expression uses it; clearing it afterwards
        // makes StartRecording refuse until Prepare runs again.
        if (!m_prepared.isEmpty() && !m_preparedKept)
            QFile::remove(m_prepared);
        m_prepared.clear();
        // The next opening starts in Add mode unless OpenForEdit sets Edit mode again.
        SetMode(Mode::Add);
    }
    QDialog::hideEvent(event);
}

// ---- Keys
// ---------------------------------------------------------------------------------------------------

void TfrmPridatVyraz::PressIfAvailable(QToolButton* button)
{
    // A hidden or disabled button is ignored, so F7 does nothing while the sound row is hidden or
    // a recording runs.
    if (button->isEnabled() && button->isVisible())
        button->click();
}

void TfrmPridatVyraz::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F7:
        PressIfAvailable(m_sbProchazet);
        break;
    case Qt::Key_F8:
        PressIfAvailable(m_sbProchazet2);
        break;
    case Qt::Key_F10:
        // Holding F10 down sends repeats that are ignored, so playback is toggled only once per
        // press.
        if (!event->isAutoRepeat())
            PressIfAvailable(m_sbZvuk);
        break;
    case Qt::Key_F9:
    case Qt::Key_F11:
        // These act when the key is released.
        break;
    case Qt::Key_Escape:
        // The dialog has no cancel button; Escape does not throw away what was typed.
        break;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    // Reached for every handled key, including Escape, so QDialog never sees Escape and does not
    // reject.
    event->accept();
}

void TfrmPridatVyraz::keyReleaseEvent(QKeyEvent* event)
{
    if (KeyReleased(*event))
        event->accept();
    else
        QDialog::keyReleaseEvent(event);
}

// Returning true swallows the release, so the focused edit never receives F9 or F11 releases that
// the dialog has handled.
bool TfrmPridatVyraz::eventFilter(QObject* watched, QEvent* event)
{
    // An edit with the focus takes every key release for itself, so the dialog looks at them first.
    if (event->type() == QEvent::KeyRelease && KeyReleased(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool TfrmPridatVyraz::KeyReleased(const QKeyEvent& event)
{
    // Auto-repeat releases come while the key is held, so they would toggle recording repeatedly.
    if (event.isAutoRepeat())
        return false;
    if (event.key() == Qt::Key_F9) {
        // Also when the sound row is hidden.
        ToggleRecording();
        return true;
    }
    if (event.key() == Qt::Key_F11) {
        // Opened on the release, so that the preview does not get the release and close at once.
        if (m_sbNahled->isEnabled() && m_sbNahled->isVisible())
            ShowPicture(true);
        return true;
    }
    return false;
}

// ---- Recording
// ----------------------------------------------------------------------------------------------

void TfrmPridatVyraz::ToggleRecording()
{
    if (m_recording)
        StopRecording();
    else
        StartRecording();
}

void TfrmPridatVyraz::StartRecording()
{
    TMessageService& messages = m_messages;
    const QString folder = QFileInfo(m_prepared).absolutePath();
    // m_prepared is empty after the dialog was hidden, and Prepare fills it again; either failure
    // shows the folder message.
    if (m_prepared.isEmpty() || !QDir().mkpath(folder)) {
        messages.Error(QStringLiteral("Chyba při nahrávání"),
                       QStringLiteral("Nepodařilo se vytvořit složku ") + QDir::toNativeSeparators(folder) +
                           QStringLiteral(" pro zvukové nahrávky.\nZkontrolujte, zda lze do složky programu "
                                          "zapisovat, a zkuste to znovu."));
        return;
    }
    // Every recording starts from a copy of the template, whose format it keeps.
    QFile::remove(m_prepared);
    // The copy would otherwise carry the template's permissions; write permission for the owner is
    // added so that the recording can overwrite it.
    if (QFile::copy(m_env.Path(QStringLiteral("UserSounds/example.wav")), m_prepared))
        QFile::setPermissions(m_prepared, QFile::permissions(m_prepared) | QFileDevice::WriteOwner);
    // Showing the path triggers textChanged, but ShowRecordingButtons below disables playback
    // again once recording starts.
    m_eZvuk->setText(m_prepared);

    m_player.SetFileName(m_prepared);
    if (!m_player.Open()) {
        messages.Error(QStringLiteral("Chyba"), m_player.ErrorText());
        return;
    }
    // The device now serves the recording; a sound this dialog was playing has stopped.
    m_playing = false;
    m_label6->setText(QStringLiteral("Probíhá nahrávání... 0:00"));
    m_recordingStart = m_clock.Now();
    m_timer->start();
    // A failed start undoes the timer, status text and open device, and leaves m_recording false.
    if (!m_player.StartRecording()) {
        const QString why = m_player.ErrorText();
        m_timer->stop();
        m_label6->clear();
        m_player.Close();
        messages.Error(QStringLiteral("Chyba"), why);
        return;
    }
    m_recording = true;
    ShowRecordingButtons();
}

bool TfrmPridatVyraz::StopRecording()
{
    m_player.Stop();
    m_timer->stop();
    m_label6->clear();
    // The save result and the error text are both taken before Close, so a failure message still
    // has its text.
    const bool saved = m_player.Save();
    const QString why = m_player.ErrorText();
    m_player.Close();
    m_recording = false;
    ShowRecordingButtons();
    if (!saved)
        m_messages.Error(QStringLiteral("Chyba"), why);
    // Save and ToggleRecording rely on this: Save stops saving the expression when the recording
    // could not be written.
    return saved;
}

void TfrmPridatVyraz::DiscardRecording()
{
    // Unlike StopRecording, nothing is saved; the prepared file is left for hideEvent or the next
    // recording to replace or remove.
    m_player.Stop();
    m_timer->stop();
    m_label6->clear();
    m_player.Close();
    m_recording = false;
    ShowRecordingButtons();
}

void TfrmPridatVyraz::ShowRecordingTime()
{
    // Clamped at zero if the clock goes backwards, and taken modulo one day because QTime wraps.
    // For example, 65000 ms becomes 00:01:05, shown in the regional long time format.
    const qint64 elapsed = qMax<qint64>(0, m_recordingStart.msecsTo(m_clock.Now()));
    m_label6->setText(QStringLiteral("Probíhá nahrávání... ") +
                      QTime(0, 0)
                          .addMSecs(int(elapsed % (24LL * 3600 * 1000)))
                          .toString(m_env.regional.longTimeFormat));
}

void TfrmPridatVyraz::ShowRecordingButtons()
{
    const bool row = m_shown[SoundRow];
    // Both buttons stay hidden while the sound row is hidden, although F9 still records.
    m_sbNahravani->setVisible(row && !m_recording);
    m_sbStop->setVisible(row && m_recording);
    m_sbZvuk->setEnabled(!m_recording && !m_eZvuk->text().isEmpty());
    m_sbProchazet->setEnabled(!m_recording);
}

// ---- Sound and picture
// --------------------------------------------------------------------------------------

void TfrmPridatVyraz::PlaySound()
{
    if (RefusedAsMedia(m_store, m_messages, m_eZvuk->text()))
        return;
    TPlaybackToggles::ToggleEditor(m_player, m_messages, m_playing, m_eZvuk->text(), *m_label6);
}

void TfrmPridatVyraz::BrowseSound()
{
    // Without a file dialog service, browsing is a no-op.
    if (!m_fileDialogs)
        return;
    const QString path = m_fileDialogs->OpenFile(
        QStringLiteral("Vybrat zvukový soubor"),
        StartFolder(m_eZvuk->text(), m_lastSoundFolder,
                    TSoundFolders::UserFolder(m_env.programFolder, m_session.userName)),
        QStringLiteral("Hudební soubory MP3 (*.MP3 *.mp3)"));
    if (!path.isEmpty()) {
        m_eZvuk->setText(path);
        // A cancelled dialog returns an empty path, which leaves both the edit and the remembered
        // folder as they were.
        m_lastSoundFolder = FolderOf(path);
    }
}

void TfrmPridatVyraz::BrowsePicture()
{
    if (!m_fileDialogs)
        return;
    const QString path =
        m_fileDialogs->OpenPicture(QStringLiteral("Vybrat obrázkový soubor"),
                                   StartFolder(m_eObrazek->text(), m_lastPictureFolder,
                                               m_env.programFolder + QStringLiteral("/UserPictures")),
                                   QStringLiteral("Bitmapové obrázky (*.BMP *.bmp)"));
    if (!path.isEmpty()) {
        m_eObrazek->setText(path);
        m_lastPictureFolder = FolderOf(path);
    }
}

void TfrmPridatVyraz::ShowPicture(bool byF11)
{
    const QString path = m_eObrazek->text();
    if (RefusedAsMedia(m_store, m_messages, path))
        return;
    if (!QFileInfo(path).isFile()) {
        m_messages.Warning(kNotFound, QStringLiteral("Soubor ") + path +
                                          QStringLiteral(" nebyl nalezen.\nZkontrolujte, zda jste jej omylem "
                                                         "nevymazali, a případně vyberte jiný obrázkový "
                                                         "soubor."));
        return;
    }
    // byF11 is passed on, so the receiver knows whether the key or the button asked for the
    // preview.
    Q_EMIT PictureRequested(path, byF11);
}

// ---- Saving
// -------------------------------------------------------------------------------------------------

bool TfrmPridatVyraz::Checked()
{
    TMessageService& messages = m_messages;
    const auto unfilled = [&](const QString& label, QLineEdit* edit) {
        messages.Information(label,
                             QStringLiteral("Nevyplnili jste pole ") + label +
                                 (CurrentMode() == Mode::Edit
                                      ? QStringLiteral(".\nVyplňte toto pole; pokud nechcete nic měnit, "
                                                       "stiskněte na formuláři tlačítko Storno.")
                                      : QStringLiteral(".\nVyplňte toto pole; pokud nechcete přidat výraz, "
                                                       "stiskněte na formuláři tlačítko Storno.")));
        edit->setFocus();
        return false;
    };
    // The answer is always required; the text question only when its row is shown. The failing
    // edit gets the focus.
    if (m_eOdpoved->text().isEmpty())
        return unfilled(m_label2->text(), m_eOdpoved);
    if (m_shown[TextRow] && m_eOtazka->text().isEmpty())
        return unfilled(m_label1->text(), m_eOtazka);
    // With the text row hidden, at least one of question text, sound or picture must still be
    // given.
    if (!m_shown[TextRow] && m_eOtazka->text().isEmpty() && m_eZvuk->text().isEmpty() &&
        m_eObrazek->text().isEmpty()) {
        messages.Information(
            QStringLiteral("Chybí otázka"),
            QStringLiteral("Je nutné zadat alespoň jednu otázku.\nZadejte jednu nebo více otázek "
                           "k tomuto výrazu."));
        return false;
    }
    if (!m_eZvuk->text().isEmpty() && !QFileInfo(m_eZvuk->text()).isFile()) {
        messages.Warning(kNotFound,
                         QStringLiteral("Soubor zadaný jako zvuková otázka nebyl nalezen.\nZkontrolujte, "
                                        "zda jste jej omylem nevymazali, a případně přiřaďte tomuto "
                                        "výrazu jiný zvuk."));
        return false;
    }
    if (!m_eObrazek->text().isEmpty() && !QFileInfo(m_eObrazek->text()).isFile()) {
        messages.Warning(kNotFound, QStringLiteral("Soubor zadaný jako obrázková otázka nebyl nalezen.\n"
                                                   "Zkontrolujte, zda jste jej omylem nevymazali, a případně "
                                                   "přiřaďte tomuto výrazu jiný obrázek."));
        return false;
    }
    // Runs after the existence checks, so only existing files are tested against the database
    // files.
    if (RefusedAsMedia(m_store, messages, m_eZvuk->text()) ||
        RefusedAsMedia(m_store, messages, m_eObrazek->text()))
        return false;
    // File paths are checked for quotes too, together with the texts.
    for (QLineEdit* edit : {m_eOtazka, m_eOdpoved, m_ePoznamka, m_eZvuk, m_eObrazek}) {
        if (edit->text().contains(QLatin1Char('"'))) {
            messages.Information(
                QStringLiteral("Chybný znak"),
                QStringLiteral("V textové otázce, v odpovědi, v poznámce, ani v názvu zvukového "
                               "nebo obrázkového souboru nelze použít znak uvozovky (\").\nMísto "
                               "tohoto znaku můžete použít následující znak -  '."));
            return false;
        }
    }
    return true;
}

void TfrmPridatVyraz::Save()
{
    // A recording still running is finished first, so that the expression refers to the complete file.
    if (m_recording && !StopRecording())
        return;
    const bool adding = CurrentMode() == Mode::Add;
    // Without a book, or when adding without a chapter, nothing can be saved and the dialog closes
    // as rejected.
    if (!m_book || (adding && !m_chapter)) {
        reject();
        return;
    }
    if (!Checked())
        return;

    TExpressionTexts texts{m_eOtazka->text(), m_eOdpoved->text(), m_ePoznamka->text(), m_eZvuk->text(),
                           m_eObrazek->text()};
    // The creator's table holds the book's expressions, whoever edits them.
    const int creator = m_book->idUser;
    int saved = m_expression;
    try {
        if (!adding) {
            TExpressionRecords::UpdateExpression(m_store, creator, m_expression, texts);
        } else {
            // A question text typed into a hidden row is dropped when adding; in Edit mode it is
            // kept as loaded.
            if (!m_shown[TextRow])
                texts.textOtazka.clear();
            saved = TExpressionRecords::InsertExpression(m_store, creator, m_book->cislo, m_chapter, texts,
                                                         m_clock.Today());
        }
    } catch (const TDataError& e) {
        // Nothing was saved; the dialog stays open with the fields as they are.
        m_messages.Error(QStringLiteral("Chyba"), e.Message());
        return;
    }
    // Compared by absolute path, so a relative or differently written path to the prepared file
    // also marks it as used.
    if (!texts.zvuk.isEmpty() &&
        QFileInfo(texts.zvuk).absoluteFilePath() == QFileInfo(m_prepared).absoluteFilePath())
        m_preparedKept = true;

    // Clearing happens in both modes; in Add mode the dialog stays open, empty, for the next
    // expression.
    for (QLineEdit* edit : {m_eOtazka, m_eOdpoved, m_ePoznamka, m_eZvuk, m_eObrazek})
        edit->clear();
    Q_EMIT ExpressionSaved(saved, adding);
    FocusFirstField();
    // Editing saves one expression and closes; adding goes on with the same book and chapter.
    if (!adding) {
        accept();
        return;
    }
    // The next expression's recording gets a file of its own; a take that the saved expression does not use
    // stays the prepared file, to be replaced by the next recording or removed on closing.
    if (m_preparedKept)
        PrepareRecordingFile();
}
