#pragma once
// Turns a page function name and its arguments into the script text that calls it. Kept free of
// any window so that the quoting rules can be tested on their own.
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace zelmar::mapview {

// A JavaScript string literal holding text exactly: quotes, backslashes, control characters,
// U+2028/U+2029 and "</" are escaped, so nothing in the text can end the literal or the script.
QString jsStringLiteral(const QString& text);

// One argument as script text: QString as a string literal, integers and reals bare (shortest
// form, never locale-formatted; a float keeps its own shortest form), bool as true/false, an
// empty QVariant as null. Other types go as the string literal of their text form.
QString jsArgument(const QVariant& value);

// True when name is a plain script identifier ([A-Za-z_$][A-Za-z0-9_$]*).
bool isScriptIdentifier(const QString& name);

// Script that calls the page function `name` with params when the page has such a function and
// does nothing otherwise. Empty text when name is not an identifier.
QString scriptCall(const QString& name, const QVariantList& params);

// Script whose result is the property `attribute` of the element with id `id` as text, or null
// when there is no such element or property.
QString tagValueScript(const QString& id, const QString& attribute);

} // namespace zelmar::mapview
