#pragma once
// The editor's list `lstmondai` of the ten problems: number, question with its
// marked part in red, answer. A problem with its question and answer whose
// marked part does not fit the question is shown on pink with "！" and a tip
// saying so; slots past the set are grey.

#include <QString>
#include <Qt>

class QTableWidget;
class QWidget;

namespace problem_list {

enum Column { number_column, question_column, answer_column };
// On a question's item: where its red part starts in the text shown, and how long it is.
enum Role { mark_start_role = Qt::UserRole, mark_length_role };

// Ten rows of three columns, painting the marked part of each question.
QTableWidget *make(QWidget *parent);

// Fills row `slot`; in_set false: the slot lies past the set's last problem.
void show_row(QTableWidget *list, int slot, bool in_set, const QString &question, const QString &answer,
              int ichi, int mojisu);

inline const QString unfit_tip = QStringLiteral("位置と文字数が 問題文に 合っていません");

} // namespace problem_list
