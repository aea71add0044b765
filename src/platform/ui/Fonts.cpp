#include "platform/ui/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace {

// The family the lists are drawn in: Courier New where the machine has it, else the first family
// the font database knows as fixed pitch. Asking fontconfig for "Courier New" alone may hand back
// a monospace-looking family it does not mark fixed pitch, and the codes would then not line up.
QString listFamily()
{
    QFont wanted(QStringLiteral("Courier New"));
    wanted.setStyleHint(QFont::Monospace);
    wanted.setFixedPitch(true);
    const QFontInfo given(wanted);
    if (given.fixedPitch()) return given.family();
    const QStringList preferred = {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                                   QStringLiteral("Nimbus Mono PS"), QStringLiteral("Noto Mono")};
    for (const QString& family : preferred)
        if (QFontDatabase::hasFamily(family) && QFontDatabase::isFixedPitch(family)) return family;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family)) return family;
    return wanted.family();
}

} // namespace

QFont FixedPitchListFont(double points)
{
    static const QString family = listFamily();
    QFont font(family);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    // Codes and padded descriptions in a fixed-pitch font have no kerning or ligatures to lose:
    // drawn glyph by glyph, as the grids draw theirs, without shaping every item's text.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}
