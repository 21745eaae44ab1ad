/*
 * A text-only tool button that speaks, through a TSpeaker, what a supplied source returns. The
 * source is read anew at every Update and every press. Only entries with non-blank text and a
 * language count, and the button is enabled exactly when a speaker is set and at least one such
 * entry exists.
 */
#include "widgets/TSpeakButton.h"

#include "media/TSpeaker.h"

#include <QShortcut>

TSpeakButton::TSpeakButton(const QString& hint, QWidget* parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("sbVyslovit"));
    setText(QStringLiteral("&Vyslovit"));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAccessibleName(QStringLiteral("Vyslovit"));
    setToolTip(hint);
    setAccessibleDescription(hint);
    setAutoRaise(true);
    // The answer box keeps the focus; the keys reach the button from anywhere in its window.
    setFocusPolicy(Qt::NoFocus);
    // F12 works anywhere in the window but clicks only an enabled button, so it follows the same
    // rules as a press.
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    f12->setContext(Qt::WindowShortcut);
    connect(f12, &QShortcut::activated, this, [this] {
        if (isEnabled())
            click();
    });
    connect(this, &QToolButton::clicked, this, [this] { Speak(); });
    setEnabled(false);
}

void TSpeakButton::SetSpeaker(TSpeaker* speaker)
{
    m_speaker = speaker;
    Update();
}

void TSpeakButton::SetSource(TSource source)
{
    m_source = std::move(source);
    Update();
}

QList<TUtterance> TSpeakButton::Utterances() const
{
    QList<TUtterance> said;
    if (!m_source)
        return said;
    // Text made only of whitespace counts as empty.
    for (const TUtterance& u : m_source())
        if (!u.text.trimmed().isEmpty() && !u.language.isEmpty())
            said << u;
    return said;
}

void TSpeakButton::Update()
{
    setEnabled(m_speaker && !Utterances().isEmpty());
}

bool TSpeakButton::Speak()
{
    const QList<TUtterance> said = Utterances();
    if (!m_speaker || said.isEmpty())
        return false;
    return m_speaker->Say(said);
}

void TSpeakButton::StopSpeaking()
{
    if (m_speaker)
        m_speaker->Stop();
}
