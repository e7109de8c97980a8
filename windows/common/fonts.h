#pragma once
// The Japanese faces the windows name, and where they come from on this system.

#include <QFont>
#include <QString>

// "ＭＳ ゴシック" and its kin are mapped to the faces installed here.
void install_font_substitutions();

// A face at a point size that keeps its fraction.
QFont make_font(const QString &face, double points, bool bold = false, bool italic = false);

// The same face, its point size times factor.
QFont enlarged_font(QFont font, double factor);

class QLabel;

// The faces here run wider than the design's: a caption that would not show
// whole in its label is set a little smaller (each line of it).
void fit_caption(QLabel *label);

// The font, made smaller only as far as needed for every line of every text
// to fit the width.
QFont fitted_font(QFont font, const QStringList &texts, int width);

// The faces by the names the windows use.
inline const QString gothic = QStringLiteral("ＭＳ ゴシック");
inline const QString p_gothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString mincho = QStringLiteral("ＭＳ 明朝");
inline const QString p_mincho = QStringLiteral("ＭＳ Ｐ明朝");
