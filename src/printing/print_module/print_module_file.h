#pragma once

// The print module: how a pre-printed paper form (a payment form, a tax payment form, a postal
// or bank form) is filled with fixed texts, an amount and the data of one registry element. A
// module is a list of 250 rows, each a name, a value template and up to three printed
// occurrences of the value at their own place, box length, font and alignment, with the
// usable page size, two page offsets, the style of the amount in words and an optional
// background image. Each module is one ".mdl" text file of the archives folder; every
// registry kind has 20 named module places kept with the last-used values.

#include "registry/archive/archive_context.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace qo {

// One printed occurrence of a row's value.
struct RecParModu {
  QString Cart1;            // font name; empty leaves the font as it is
  std::int32_t Lung1 = 0;   // box length in mm; 0: the occurrence is not used
  std::int32_t Styl12 = 0;  // font style bits: 1 bold, 2 italic, 4 underline, 8 strike-out
  // Layout: units 0 left, 1 centred, 2 right; tens 0 plain, 1 or 2 blanks after each character.
  std::int32_t Tipo1 = 0;
  std::int32_t Size1 = 0;  // points
  std::int32_t Colr1 = 0;  // 0xBBGGRR
  double x1 = 0;           // mm from the usable area's left edge to the box's left side
  double y1 = 0;           // mm from the usable area's top to the text's centre line
};

struct RigaModulo {
  QString Costante;  // the row's name
  QString Valore;    // the value template
  std::array<RecParModu, 3> Campi{};
};

inline constexpr int RigheModuloStampa = 250;
inline constexpr int PostiModuliPerArchivio = 20;

struct RecDatiModulo {
  std::int32_t AltezzaUtile = 288;
  std::int32_t LarghezzaUtile = 200;
  std::int32_t SpazioIniziale = 0;       // added to every Y
  std::int32_t SpazioSinistra = 0;       // added to every X
  std::int32_t TrattamentoDecimali = 0;  // style of the amount in words (ImportoInLettere)
  QString ImmagineSfondo;
  bool InserireImmagine = false;
  std::int32_t ImmagineDaX = 0;
  std::int32_t ImmagineAX = 200;
  std::int32_t ImmagineDaY = 0;
  std::int32_t ImmagineAY = 288;
  bool NonStampareImmagine = false;
  bool TogliVirgola = false;
  std::int32_t LunghezzaRiga = 60;
  // Rows 1..250; entry 0 is never used.
  std::array<RigaModulo, RigheModuloStampa + 1> Righe{};
};

// The module being edited and printed, alive for the whole program run.
extern RecDatiModulo DatiModulo;

// The first line of every module file.
inline const QString IntestazioneFileModulo = QStringLiteral("File modulo per Qor win");
inline const QString EstensioneModulo = QStringLiteral("mdl");
// Lines of a whole module file.
inline constexpr int RigheFileModulo = 5765;

// The file's text (Windows-1252, CR LF line ends).
QByteArray TestoFileModulo(const RecDatiModulo& modulo);
// Reads a file's bytes into the module (reset first). False when the first line is not the
// module header: the module is then left at its defaults. numeriErrati tells whether a number
// could not be read (it reads as 0).
bool LeggiTestoModulo(const QByteArray& dati, RecDatiModulo& modulo, bool& numeriErrati);

// DatiModulo back to its defaults.
void AzzeraModulo();
// The module file of a name: DirArchivi + the bare name + ".mdl" (the given folder and
// extension are ignored); empty for a blank name.
QString PercorsoFileModulo(const QString& nome);
// Resets DatiModulo, then reads the named module. A missing file leaves the defaults silently;
// a file that is not a module shows "File parametri errato" (and is then never overwritten by
// SalvaModulo until another module is read); bad numbers read as 0 and are reported once
// under the name. Returns whether the file was read.
bool LeggiModulo(const QString& nome);
// Writes DatiModulo as the named module's file in one safe save. A blank name does nothing
// (true). A failed write, or a file refused by the last reading, is reported and leaves the
// file as it was; returns false then.
bool SalvaModulo(const QString& nome);

// The module places of a registry kind: places 0..19 of the articles, 20..39 of the customers,
// 60..79 of the fourth registry and 40..59 of every other kind. The names live in
// NomiModuliStampa (entries 1..80).
int PrimoPostoModuli(Tarchivio tipo);
QString& NomeModuloPosto(Tarchivio tipo, int posto);

// The module state of the program run back to its start (AzzeraStatoStampa calls it).
void AzzeraStatoModuliStampa();

}  // namespace qo
