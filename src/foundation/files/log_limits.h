#pragma once

// Log size limits: once in a while at start, every log that has grown past its limit is cut
// down to its newer half, and the whole old file is kept beside it with the extension "BAK".

#include <QString>

#include <functional>

namespace qo {

// Bytes in one megabyte of the limits.
constexpr qint64 ByteMegabyteLog = 1048576;

// Runs on about one start in thirty (a draw in 0..299 below 10), only in single-user mode or
// on the server station; true when the logs were examined this time.
bool RiduciLogAvvio();
// RiduciFileLog on the module log of that kind.
void RiduciLogModulo(int tipo, int limiteMb);
// Halves the file when it is larger than limiteMb megabytes: the file becomes "BAK" and a
// new file at the path gets the lines after the first n div 2 (n lines in all). Failures
// end the work on this file without a message.
void RiduciFileLog(const QString& percorso, int limiteMb);

// The draw of RiduciLogAvvio (a number in 0..299). Tests set their own; an empty function
// restores the random one.
using EstrazioneRiduciLog = std::function<int()>;
void ImpostaEstrazioneRiduciLog(EstrazioneRiduciLog estrazione);

// Puts the random draw back (AzzeraStatoFondamenta calls it); a global added to this file
// gets its start value there too.
void AzzeraStatoRiduzioneLog();

}  // namespace qo
