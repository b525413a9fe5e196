#pragma once
// Debian 12's speech headers include this header of the QML package without
// depending on it. Its macros only tell QML's tools about a class: the
// compiler sees nothing of them either way.
#define QML_ELEMENT
