/*
 * Builds the controls that windows share and gives every window keyboard behaviour it would
 * otherwise lack. An application filter, installed once, reacts to each window's Show event: it
 * assigns Alt mnemonics to captioned buttons in two passes (first the letters already taken, then
 * new ones by preference) and names lists after the labels beside them. Each window that asks for
 * it gets a key filter that turns unused Enter and Escape into clicks on its default and cancel
 * buttons. The colour helpers move a text colour toward 4.5:1 contrast against its background, and
 * the builders return named, preconfigured widgets, rows and wizard headers.
 */
#include "platform/TWidgets.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColor>
#include <QCoreApplication>
#include <QHash>
#include <QDialog>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSet>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The letter that follows the caption's single "&", lower-cased; none when the caption has no mnemonic.
QChar MnemonicOf(const QString& text)
{
    // The loop stops one short of the end because a final & has no letter after it; a doubled &&
    // is a literal ampersand and both are skipped. For "Save && &Close", the pair at index 5 is
    // passed over and 'c' is returned.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// The letter of an Alt+letter key; none for any other key.
QChar AltLetter(const QKeySequence& key)
{
    // Only a single-chord key with Alt as its one modifier counts, so Alt+Shift+S or a two-chord
    // sequence gives nothing.
    if (key.count() != 1 || key[0].keyboardModifiers() != Qt::AltModifier)
        return {};
    const int k = key[0].key();
    // Key_A to Key_Z and Key_0 to Key_9 are consecutive codes, so the offset gives the character:
    // Key_C becomes 'c'.
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return QChar(QLatin1Char(char('a' + (k - Qt::Key_A))));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return QChar(QLatin1Char(char('0' + (k - Qt::Key_0))));
    return {};
}

bool Usable(QChar c)
{
    // Only ASCII letters and digits, the only characters that AltLetter can produce, so an
    // accented letter is never made a mnemonic.
    return c.unicode() < 128 && c.isLetterOrNumber();
}

// Where the caption takes its mnemonic: the wanted letter if given, else the first free letter that starts a
// word, else any free letter; -1 when none is free.
qsizetype MnemonicPlace(const QString& text, const QSet<QChar>& taken, QChar wanted)
{
    // A wanted letter is used even when it is taken, because it comes from the button's own key or
    // from an identical caption; a caption without it gives -1.
    if (!wanted.isNull()) {
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i].toLower() == wanted)
                return i;
        return -1;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A word starts at index 0 or after any character that is no letter or digit: in "Open
        // file", 'o' is tried first, then 'f', and only then the inner letters.
        const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
        if (wordStart && Usable(text[i]) && !taken.contains(text[i].toLower()))
            return i;
    }
    for (qsizetype i = 0; i < text.size(); ++i)
        if (Usable(text[i]) && !taken.contains(text[i].toLower()))
            return i;
    return -1;
}

double Luminance(const QColor& c)
{
    // Each channel is linearised (divided by 12.92 below 0.03928, a 2.4 power curve above) and
    // weighted by the eye's sensitivity to it; black gives 0 and white 1.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The order of the arguments does not matter; the ratio runs from 1 for equal colours to 21
    // for black on white (1.05 / 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Enter and Escape of a window that is no dialog: a key that no control has used presses the default button
// that is on screen, or the cancel button (without one on screen, Escape closes the window), as in a dialog.
class TWindowKeys : public QObject
{
public:
    // The window is the filter's parent, so the filter is destroyed with it and nobody has to keep
    // the pointer.
    TWindowKeys(QWidget* window, QList<QAbstractButton*> defaults, QAbstractButton* cancel)
        : QObject(window), m_window(window), m_defaults(std::move(defaults)), m_cancel(cancel)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Dialogs are skipped because QDialog handles Enter and Escape itself.
        if (watched != m_window || event->type() != QEvent::KeyPress || qobject_cast<QDialog*>(m_window))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Any modifier other than the keypad flag lets the key through, so Ctrl+Enter stays with
        // its control, while Enter on the number pad, which carries KeypadModifier, still counts.
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
            return false;
        if (key->key() == Qt::Key_Escape) {
            if (Ready(m_cancel))
                m_cancel->click();
            else
                m_window->close();
            // Escape is always consumed, whether it clicked cancel or closed the window.
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The first visible, enabled default wins, so a wizard that passes one button per page
            // gets the button of the page on screen.
            for (QAbstractButton* button : m_defaults) {
                if (Ready(button)) {
                    button->click();
                    return true;
                }
            }
        }
        return false;
    }

private:
    static bool Ready(const QAbstractButton* button) { return button && button->isVisible() && button->isEnabled(); }

    QWidget* m_window;
    QList<QAbstractButton*> m_defaults;
    QAbstractButton* m_cancel;
};

// Lists, grids and drop-down lists are not named by the label beside them (assistive technology reads a
// list's own name only, and a drop-down list by its current choice): one with a label as its buddy takes the
// label's text.
void NameListsByLabels(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        // Only item views and drop-down lists without a name of their own are named, so a name set
        // by hand is kept; every & is removed from the label's text.
        const bool list = qobject_cast<QAbstractItemView*>(buddy) || qobject_cast<QComboBox*>(buddy);
        if (list && buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(QString(label->text()).remove(QLatin1Char('&')));
    }
}

// Gives each window its mnemonics whenever it is shown.
class TMnemonicsOnShow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Show arrives for every widget; only windows other than popups and tooltips are handled,
        // and each time one appears again it is scanned again.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip) {
                // Captions that already contain an & are skipped, so a second show adds letters
                // only to captions that have changed since.
                TWidgets::AssignMnemonics(widget);
                NameListsByLabels(widget);
            }
        }
        return false;
    }
};

} // namespace

TElidingLabel::TElidingLabel(QWidget* parent) : QLabel(parent)
{
    // The Ignored width lets the layout shrink the label below its text instead of widening the
    // window; the height is fixed from the size hint it has at construction.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumHeight(sizeHint().height());
}

void TElidingLabel::SetFullText(const QString& text)
{
    // The full text is kept apart because the label's own text holds only the cut form.
    m_full = text;
    Elide();
}

void TElidingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // The text is cut again at every resize so that it follows the current width.
    Elide();
}

void TElidingLabel::Elide()
{
    // The text is cut to the width inside the margins, and setText is called only when the shown
    // form has changed.
    const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, contentsRect().width());
    if (shown != text())
        setText(shown);
    // The hint carries the full text only when something was cut; an empty tooltip removes it.
    setToolTip(shown == m_full ? QString() : m_full);
}

void TElidingComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the frame and arrow, then the current text is drawn cut to the edit field's
    // width minus 2 pixels, in place of QComboBox's own painting.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect text = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, text.width() - 2);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

namespace TWidgets {

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLabel* GreyNote(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    Grey(label);
    label->setWordWrap(true);
    return label;
}

QColor Readable(const QColor& ink, const QColor& background)
{
    // A background with luminance above 0.18 counts as light, and the ink is darkened on it; HSL
    // keeps hue and saturation and moves only lightness.
    const bool darken = Luminance(background) > 0.18;
    QColor colour = ink.toHsl();
    // Lightness moves 8 of 255 per step until the contrast reaches 4.5, lightness reaches 0 or
    // 255, or 100 steps have passed; from lightness 128 toward black that is at most 16 steps.
    for (int step = 0; step < 100 && Contrast(colour, background) < 4.5; ++step) {
        const int lightness = colour.lightness();
        if ((darken && lightness == 0) || (!darken && lightness == 255))
            break;
        colour.setHsl(colour.hslHue(), colour.hslSaturation(),
                      darken ? std::max(0, lightness - 8) : std::min(255, lightness + 8));
    }
    return colour.toRgb();
}

void Tint(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    // Contrast is measured against the Window colour of the palette the label has at this call.
    palette.setColor(QPalette::WindowText, Readable(colour, palette.color(QPalette::Window)));
    label->setPalette(palette);
}

void Grey(QLabel* label)
{
    Tint(label, QColor(0x80, 0x80, 0x80));
}

void PrepareKeyboard(QWidget* window, const QList<QAbstractButton*>& defaults, QAbstractButton* cancel)
{
    // The filter installs itself on the window and is owned by it.
    new TWindowKeys(window, defaults, cancel);
}

void AssignMnemonicsOnShow(QCoreApplication* application)
{
    const QString name = QStringLiteral("mnemonicsOnShow");
    // The filter is found by its object name among the application's direct children, so a second
    // call installs no second filter.
    if (application->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new TMnemonicsOnShow(application);
    filter->setObjectName(name);
    application->installEventFilter(filter);
}

void AssignMnemonics(QWidget* window)
{
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Empty captions and icon-only tool buttons are skipped because they show no letter.
        if (button->text().isEmpty())
            continue;
        if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        if (qobject_cast<QPushButton*>(button) || qobject_cast<QCheckBox*>(button)
            || qobject_cast<QRadioButton*>(button) || qobject_cast<QToolButton*>(button))
            buttons << button;
    }
    // Letters already used: captions that have one, keys that buttons have.
    QSet<QChar> taken;
    // Each caption with its & removed maps to its letter, so an identical caption elsewhere gets
    // the same letter.
    QHash<QString, QChar> byCaption;
    for (QAbstractButton* button : buttons) {
        const QChar letter = MnemonicOf(button->text());
        if (!letter.isNull()) {
            taken.insert(letter);
            byCaption.insert(QString(button->text()).remove(QLatin1Char('&')), letter);
        }
        const QChar key = AltLetter(button->shortcut());
        if (!key.isNull())
            taken.insert(key);
    }
    for (QAbstractButton* button : buttons) {
        const QString text = button->text();
        // A caption that holds any &, even a literal &&, is left as it is, so running this again
        // on the same window changes nothing.
        if (!MnemonicOf(text).isNull() || text.contains(QLatin1Char('&')))
            continue;
        QChar wanted;
        if (!button->shortcut().isEmpty()) {
            // A button with a key of its own shows that key, and only an Alt+letter one.
            wanted = AltLetter(button->shortcut());
            // Otherwise the caption would show a letter that does not match the button's key.
            if (wanted.isNull())
                continue;
        } else if (byCaption.contains(text)) {
            // The wanted letter is already taken, but MnemonicPlace does not check taken letters
            // for a wanted one, so both buttons share it.
            wanted = byCaption.value(text);
        }
        const qsizetype place = MnemonicPlace(text, taken, wanted);
        if (place < 0)
            continue;
        const QChar letter = text[place].toLower();
        // The letter is recorded at once, so later buttons in this pass avoid it and an identical
        // caption copies it.
        taken.insert(letter);
        byCaption.insert(text, letter);
        const QString accessibleName = button->accessibleName();
        // The accessible name is read before setText and written back after it, so that changing
        // the caption does not change the name.
        button->setText(text.left(place) + QLatin1Char('&') + text.mid(place));
        button->setAccessibleName(accessibleName);
    }
}

QPushButton* Button(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Without auto-default, Enter in a line edit does not press this button; only the dialog's
    // explicit default responds.
    button->setAutoDefault(false);
    return button;
}

QToolButton* IconButton(const char* name, const QString& hint, const QIcon& icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    // No caption is seen on it: the hint names it.
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    button->setIcon(icon);
    return button;
}

QTableView* DataGrid(const char* name, const QString& caption, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setAccessibleName(caption);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    // Tab leaves the grid; the arrows move inside it.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows of a fixed height (font height plus 6 pixels) spare the view from measuring each row,
    // which keeps large grids quick.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
}

namespace {

void CollectInLayoutOrder(QLayout* layout, QList<QWidget*>& out)
{
    if (!layout)
        return;
    QList<QLayoutItem*> items;
    for (int i = 0; i < layout->count(); ++i)
        items << layout->itemAt(i);
    // A grid is read row by row, whatever order its cells were added in.
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // stable_sort keeps the order items were added in for equal cells; both spans go into one
        // spare variable because only the row and column decide the order.
        std::stable_sort(items.begin(), items.end(), [grid](QLayoutItem* a, QLayoutItem* b) {
            int ra = 0, ca = 0, rb = 0, cb = 0, span = 0;
            grid->getItemPosition(grid->indexOf(a), &ra, &ca, &span, &span);
            grid->getItemPosition(grid->indexOf(b), &rb, &cb, &span, &span);
            return ra != rb ? ra < rb : ca < cb;
        });
    }
    for (QLayoutItem* item : items) {
        if (QWidget* widget = item->widget()) {
            // Only widgets that take focus by Tab join the order, but their own layouts are still
            // descended into, so a group box's children come right after it.
            if (widget->focusPolicy() & Qt::TabFocus)
                out << widget;
            CollectInLayoutOrder(widget->layout(), out);
        } else {
            CollectInLayoutOrder(item->layout(), out);
        }
    }
}

} // namespace

void TabInLayoutOrder(QWidget* window)
{
    QList<QWidget*> order;
    CollectInLayoutOrder(window->layout(), order);
    // Consecutive pairs are chained; with fewer than two widgets the order stays as it is.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void MarkPageDefault(QPushButton* button)
{
    // A dynamic property holds the mark until ApplyPageDefault looks for it.
    button->setProperty("pageDefault", true);
}

void ApplyPageDefault(QWidget* page)
{
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        if (button->property("pageDefault").toBool())
            button->setDefault(true);
    }
}

TDialogButtons OkStornoRow(QDialog* dialog, const char* okName, const char* stornoName)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QLatin1String(okName));
    // Only Storno is connected here (to reject); the caller decides what OK does.
    ok->setDefault(true);
    auto* storno = new QPushButton(QStringLiteral("Storno"), dialog);
    storno->setObjectName(QLatin1String(stornoName));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(storno);
    QObject::connect(storno, &QPushButton::clicked, dialog, &QDialog::reject);
    return {row, ok, storno};
}

TFileTarget CsvFileTarget(QWidget* parent)
{
    return FileTarget(parent, QStringLiteral("CSV"));
}

TFileTarget FileTarget(QWidget* parent, const QString& kind)
{
    const QString title = QStringLiteral("Umístění a název souboru ") + kind;
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    auto* row = new QHBoxLayout;
    auto* path = new QLineEdit(group);
    // Fixed object names, so the edit and the browse button have the same names in every dialog
    // built with this group.
    path->setObjectName(QStringLiteral("eCil"));
    path->setAccessibleName(title);
    QToolButton* browse = IconButton("sbProchazet", QStringLiteral("Procházet"),
                                     group->style()->standardIcon(QStyle::SP_DirOpenIcon), group);
    row->addWidget(path, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addWidget(GreyNote(QStringLiteral("Zadejte adresářovou cestu včetně názvu souboru."), group));
    return {group, path, browse};
}

TDialogButtons ExportCloseRow(QDialog* dialog, const char* exportName, const QString& exportHint,
                              const char* closeName)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* exportButton = new QPushButton(QStringLiteral("Export"), dialog);
    exportButton->setObjectName(QLatin1String(exportName));
    exportButton->setToolTip(exportHint);
    // Neither button is connected here; the caller wires both.
    exportButton->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Zavřít"), dialog);
    close->setObjectName(QLatin1String(closeName));
    close->setToolTip(QStringLiteral("Zavřít formulář"));
    row->addWidget(exportButton);
    row->addWidget(close);
    return {row, exportButton, close};
}

QHBoxLayout* RightRow(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    // The stretch before the widgets pushes them to the right end.
    row->addStretch();
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

QWidget* WizardHeader(const QString& title, const QStringList& lines, QWidget* parent)
{
    auto* header = new QWidget(parent);
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    // The band is the colour of text fields, so that it stands out as white on a light desktop and stays
    // readable on a dark one.
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Text));
    header->setPalette(palette);
    auto* layout = new QVBoxLayout(header);
    auto* caption = new QLabel(title, header);
    QFont bold = caption->font();
    bold.setBold(true);
    // The title is bold and two points larger than the font the label inherits.
    bold.setPointSize(bold.pointSize() + 2);
    caption->setFont(bold);
    layout->addWidget(caption);
    for (const QString& text : lines) {
        auto* line = new QLabel(text, header);
        // The 16-pixel left margin indents each step line under the title.
        line->setContentsMargins(16, 0, 0, 0);
        layout->addWidget(line);
    }
    return header;
}

TWizardPage WizardPage(const char* name, const QString& title, const QStringList& lines, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QLatin1String(name));
    auto* root = new QVBoxLayout(page);
    // With no margin at the top or sides, the header band reaches the edges of the page; 8 pixels
    // are left at the bottom.
    root->setContentsMargins(0, 0, 0, 8);
    QWidget* header = WizardHeader(title, lines, page);
    root->addWidget(header);
    return {page, root, header};
}

} // namespace TWidgets
