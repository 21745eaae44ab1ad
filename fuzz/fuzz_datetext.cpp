// The date texts that users type (filters, profiles, the date up-down) under several regional forms: no
// crash, and every date read is written back in a form that reads as the same date.
#include "TFuzzInput.h"
#include "data/TDateText.h"
#include "data/TTextForms.h"

#include <array>

namespace {

TRegionalSettings Regional(uint8_t choice)
{
    struct TForm
    {
        char16_t separator;
        const char16_t* form;
    };
    // Czech, US, ISO, and forms that a system may well give: other separators, two-digit parts, nothing
    // usable.
    static constexpr std::array<TForm, 8> forms = {{{u'.', u"d.M.yyyy"},
                                                    {u'/', u"M/d/yyyy"},
                                                    {u'-', u"yyyy-MM-dd"},
                                                    {u',', u"dd,MM,yyyy"},
                                                    {u' ', u"d M yyyy"},
                                                    {u'.', u"yy.M.d"},
                                                    {u'/', u"x/y/z"},
                                                    {u'.', u""}}};
    const TForm& f = forms[choice % forms.size()];
    TRegionalSettings settings;
    settings.dateSeparator = QChar(f.separator);
    settings.shortDateFormat = QString::fromUtf16(f.form);
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzInput in(data, size);
    const TRegionalSettings settings = Regional(in.Byte());
    const int days = static_cast<int8_t>(in.Byte()) * 40;
    const QString text = QString::fromUtf8(in.Rest());

    const QString normalised = NormaliseDateText(text, settings.dateSeparator);
    FUZZ_CHECK(normalised.size() == text.size());
    FUZZ_CHECK(NormaliseDateText(normalised, settings.dateSeparator) == normalised);

    const QDate date = ReadDateText(text, settings);
    FUZZ_CHECK(IsValidDateText(text, settings) == date.isValid());
    if (!date.isValid()) {
        FUZZ_CHECK(MoveDateText(text, days, settings) == text);
        return 0;
    }
    // A typed year has four digits.
    FUZZ_CHECK(date.year() >= 0 && date.year() <= 9999);
    const QString written = WriteDateText(date, settings);
    FUZZ_CHECK(ReadDateText(written, settings) == date);
    if (settings.shortDateFormat.startsWith(QLatin1Char('d')))
        FUZZ_CHECK(written == TTextForms::DateText(date, settings.dateSeparator));
    // The up-down moves there and back again.
    const QString moved = MoveDateText(text, days, settings);
    const int movedYear = date.addDays(days).year();
    if (movedYear >= 1 && movedYear <= 9999)
        FUZZ_CHECK(MoveDateText(moved, -days, settings) == written);

    // The grouped form of a count reads back as the count.
    const QString digits = QString::number(date.toJulianDay() * (days + 1));
    FUZZ_CHECK(TTextForms::RemoveSpaces(TTextForms::GroupDigits(digits)) == digits);
    return 0;
}
