#pragma once

#include <QString>
#include <QStringList>

// The evaluator of numeric grid cells. It is not the skin text's evaluator (Module1::MathsVal):
// it reads decimals and the "e" exponent operator, and answers with text.
namespace AttrGridModule {

// Set by any step of an evaluation that meets an error; cleared when MathsEvaluate starts.
// Evaluations share it, so they must not interleave (they run on the event loop only).
extern bool MathsError;

// The value of an expression (+ - * / ^ and e, no brackets) as text, with the "+" the user typed
// in front kept before a result that is not negative. Trailing operators are ignored. An
// expression that cannot be evaluated, or whose value is not a finite number, gives fallback
// unchanged.
QString MathsEvaluate(const QString& text, const QString& fallback);

// Splits a prepared expression into operators and numbers and computes them; sets MathsError
// when the text is malformed.
double MathsParse(const QString& text);
// A sum whose terms are numbers and the skin's placeholders ("[X]+21", "[SWIDTH]-[DWIDTH]/2"),
// at least one placeholder among them. Clears and may set MathsError.
bool IsPlaceholderSum(const QString& text);

// Computes parallel lists: operators[k] stands before numbers[k]; index 0 of both is an empty
// placeholder and operators[1] is "+". The lists are consumed.
double MathsCalc(QStringList& operators, QStringList& numbers);

} // namespace AttrGridModule
