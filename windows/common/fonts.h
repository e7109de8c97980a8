#pragma once
// The Japanese faces the windows name, and where they come from on this system.

#include <QFont>
#include <QString>

// "ＭＳ ゴシック" and its kin are mapped to the faces installed here.
void install_font_substitutions();

// A face at a point size that keeps its fraction.
QFont make_font(const QString &face, double points, bool bold = false, bool italic = false);

// The faces by the names the windows use.
inline const QString gothic = QStringLiteral("ＭＳ ゴシック");
inline const QString p_gothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString mincho = QStringLiteral("ＭＳ 明朝");
inline const QString p_mincho = QStringLiteral("ＭＳ Ｐ明朝");

class QLabel;
// Sets the label's font to this size, or smaller where its one line of text
// would not show whole in the label's width.
void fit_to_width(QLabel *label, double points);
