#pragma once

// A label layout: one kind of label sheet (rows and columns of equal labels, or a continuous
// strip) and what is printed on each label. All lengths are millimetres on the page; item
// coordinates are measured from the label's top-left corner. The layout lives in one global
// set, ParametriEtichette, stored in a text file with the extension "etc" (one value per
// line, Windows-1252, CR LF) in the archives folder or, for reading, in the standard modules
// folder.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace qo {

// One printable item of a label.
struct RecParEtc2 {
  QString Cart1;           // font name
  std::int32_t Lung1 = 0;  // width in mm of the text's box; printed only when 1 or more
  std::int32_t Styl1 = 0;  // bits: 1 bold, 2 italic, 4 underline, 8 strike-out
  std::int32_t Size1 = 0;  // points
  std::int32_t Colr1 = 0;  // Windows RGB value (0x00BBGGRR)
  double x1 = 0;           // left edge of the box
  double y1 = 0;           // vertical centre line of the box; printed only when 1 or more
  std::int32_t Alln1 = 0;  // modulo 100: 1 left, 2 centred, 3 right, else the default
  double xCodBar = 0;      // the item's own bar code: left, top, height, module
  double yCodBar = 0;
  double hCodBar = 0;
  double sCodBar = 0;
  bool DisCodBarOk = false;  // the item's bar code is switched off
  bool DisParamOk = false;   // the item's text is switched off
  QString Prefisso;
  QString Suffisso;

  bool operator==(const RecParEtc2&) const = default;
};

inline constexpr int VociCampiEtichetta = 240;
inline constexpr int VociAltreEtichetta = 90;
inline constexpr int MarginiEtichetta = 30;

struct ImmagineEtichetta {
  bool Inserire = false;
  QString Nome;
  std::int32_t X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
  bool operator==(const ImmagineEtichetta&) const = default;
};

struct FotoEtichettaRec {
  bool Inserire = false;
  std::int32_t X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
  bool UsaFoto2 = false;
  bool operator==(const FotoEtichettaRec&) const = default;
};

struct TParametriEtichette {
  // Sheet geometry.
  double AltezzaPaginaEtic = 288;
  double LarghezzaPaginaEtic = 200;
  double SpazioInizialeFoglio = 0;
  double SpazioSinistraFoglio = 0;
  std::int32_t ColonneFoglio = 3;
  std::int32_t RigheFoglio = 8;
  double PassoOrizzontale = 70;
  double PassoVerticale = 37;
  std::array<std::int32_t, MarginiEtichetta + 1> MarginiColonne{};  // entries 1..30
  std::array<std::int32_t, MarginiEtichetta + 1> MarginiRighe{};    // entries 1..30
  std::array<double, 4> Riservati{4, 3, 4, 3};  // kept in the file, used by nothing else
  double FattoreStampa = 0;
  std::int32_t OrientamentoFoglio = 0;  // 0 printer default, 1 landscape, 2 portrait
  bool BloccaSaltoPagina = false;

  // Copies.
  std::int32_t ModoCopie = 0;  // 0 fixed, 1 a field, 2 the row's quantity, 3 its packages
  std::int32_t CopieFisse = 1;
  std::int32_t CampoCopie = 0;
  bool MoltiplicaCopie = false;
  bool DividiCopieOk = false;
  double Divisore = 0;
  bool ArrotondaEccesso = false;
  bool DividiSoloSeMaggiore = false;

  // The label's bar code.
  bool StampaCodice = false;
  bool CodiceDaDato = false;
  std::int32_t CampoCodice = 0;
  QString DatoCodice;
  bool TipoCodiceAltro = false;
  std::int32_t TipoCodice2D = 0;  // 0 QR, 1 Data Matrix, 2 Maxicode, 3 Code 128, 4 custom
  std::int32_t CodiceXEtic = 3;
  std::int32_t CodiceYEtic = 3;
  std::int32_t CodiceAltezza = 12;
  std::int32_t CodiceLarghezza = 18;
  double ModuloCodice = 0.3;
  std::int32_t RiduzioneModuloCodice = 0;
  std::int32_t LunghezzaMaxCodice = 0;
  bool CifreCodice = true;

  // Text, images and photo.
  std::int32_t AllineamentoTesto = 0;  // 0 left, 1 centred, 2 right
  bool StampaNomeTestata = true;
  bool StampaNomeDettaglio = true;
  std::array<ImmagineEtichetta, 4> ImmaginiEtichetta{};
  FotoEtichettaRec FotoEtichetta{};
  bool EstendiImmagini = false;
  std::int32_t MoltiplicatoreDimensioni = 1;
  std::int32_t LunghezzaDimensioni = 0;

  // Items, entries 1..N (entry 0 unused).
  std::array<RecParEtc2, VociCampiEtichetta + 1> VociCampi{};
  std::array<RecParEtc2, VociAltreEtichetta + 1> VociCostanti{};
  std::array<RecParEtc2, VociAltreEtichetta + 1> VociTestata{};
  std::array<RecParEtc2, VociAltreEtichetta + 1> VociDettaglio{};
  std::array<QString, VociAltreEtichetta + 1> TestiVociCostanti{};

  bool operator==(const TParametriEtichette&) const = default;
};

extern TParametriEtichette ParametriEtichette;

inline const QString IntestazioneEtichette = QStringLiteral("File etichette per Qor win");
inline const QString EstensioneEtichette = QStringLiteral("etc");
// Lines of a complete label file.
inline constexpr int RigheFileEtichette = 8384;

// Every field to its default. The window's own copies and page-feed ticks are cleared by the
// window, which calls this when it loads.
void AzzeraParametriEtichette();

// The path a bare label name is read from: the archives folder's file, else (when the
// standard modules folder exists) the modules folder's one; the archives folder's path when
// neither exists.
QString PercorsoFileEtichette(const QString& nome);
// Whether the bare name exists in the archives folder or the standard modules folder.
bool EsisteFileEtichette(const QString& nome);

// Resets the layout, then, when the name is not blank, reads the file (a bare name: the
// folder and the extension are added here). A missing file, a wrong first line, a file that
// cannot be read or an unreadable number are reported; the defaults stay for what was not
// read. A 1 x 1 sheet folds its first column and row margins into the start spaces. Returns
// whether the file was read.
bool CaricaParametriEtichette(const QString& nome);

// The lines of the file for a layout (header first, no line ends).
QStringList RigheParametriEtichette(const TParametriEtichette& p);
// Reads the lines of a file (header first) into p, reset first. False, with p at its
// defaults, when the header is wrong; errati tells whether a number could not be read.
bool LeggiRigheEtichette(const QStringList& righe, TParametriEtichette& p, bool& errati);

// Writes the whole layout to the archives folder under the bare name, replacing any older
// file in one checked save: a file that cannot be written is reported and the older one is
// left whole. Returns whether it was written.
bool SalvaParametriEtichette(const QString& nome);

// The bare name of a label file to start from: the first "A*.etc" (articles) or "C*.etc"
// (any other archive) of the archives folder, else of the standard modules folder; empty
// when there is none.
QString FileEtichetteDefault(bool articoli);

}  // namespace qo
