// The test profiles of a user (settings/<n>.ini and the descriptions beside it) from a file of any bytes:
// no crash, no description path outside the user's description folder, and a profile saved again reads back
// as it was, without touching the other profiles.
#include "TFuzzInput.h"
#include "TScratchFolder.h"
#include "data/TDateText.h"
#include "data/TProfileFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool SameSettings(const TTestProfile& a, const TTestProfile& b)
{
    return a.kniha == b.kniha && a.kapitoly == b.kapitoly && a.dnu == b.dnu && a.kdy == b.kdy &&
           a.zkouseniMin == b.zkouseniMin && a.zkouseniMax == b.zkouseniMax &&
           a.uspesnostMin == b.uspesnostMin && a.uspesnostMax == b.uspesnostMax &&
           a.zkouseniNeomezene == b.zkouseniNeomezene && a.vynechat == b.vynechat && a.odpoved == b.odpoved &&
           a.poznamka == b.poznamka && a.podminka == b.podminka;
}

// A name that the profile dialogs accept: trimmed, not empty, none of the forbidden characters.
bool Acceptable(const QString& name)
{
    return !name.isEmpty() && name == name.trimmed() && !TProfileFiles::HasForbiddenCharacter(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzInput in(data, size);
    const uint8_t which = in.Byte(); // the profile to save again
    const QByteArray ini = in.Rest();
    const QString folder = ScratchFolder() + QStringLiteral("/settings");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/popis_1"));
    TProfileFiles files(folder, 1);
    FUZZ_CHECK(WriteWholeFile(files.IniPath(), ini));

    const QStringList names = files.Names();
    const QString today = QStringLiteral("16.12.2026");
    const QString descriptionFolder = QFileInfo(files.DescriptionFolder()).absoluteFilePath();
    for (const QString& name : names.mid(0, 16)) {
        FUZZ_CHECK(files.Exists(name));
        const TTestProfile p = files.Read(name, today);
        FUZZ_CHECK(!p.kapitoly.isEmpty());
        FUZZ_CHECK(files.BookOf(name) == p.kniha);
        FUZZ_CHECK(files.NamesForBook(p.kniha).contains(name));
        ReadDateText(p.dnu, TRegionalSettings::Czech());
        // Hand-edited names never lead a description outside the folder.
        const QString description = files.DescriptionPath(name);
        if (!description.isEmpty()) {
            FUZZ_CHECK(QFileInfo(QFileInfo(description).absolutePath()).absoluteFilePath() ==
                       descriptionFolder);
            // A description in any encoding reads.
            if (WriteWholeFile(description, ini) && files.HasDescription(name))
                files.ReadDescription(name);
        }
    }

    if (names.isEmpty())
        return 0;
    const QString name = names[which % names.size()];
    if (!Acceptable(name))
        return 0;
    const TTestProfile before = files.Read(name, today);
    if (!files.Readable()) {
        // A file that is no profile file (binary bytes) is never written over: it stays as it was.
        FUZZ_CHECK(!files.Write(name, before));
        QFile kept(files.IniPath());
        FUZZ_CHECK(kept.open(QIODevice::ReadOnly) && kept.readAll() == ini);
        return 0;
    }
    FUZZ_CHECK(files.Write(name, before));
    TTestProfile after = files.Read(name, today);
    FUZZ_CHECK(SameSettings(before, after));
    FUZZ_CHECK(files.Names().size() == names.size());
    for (const QString& other : names.mid(0, 16))
        FUZZ_CHECK(files.Exists(other));
    return 0;
}
