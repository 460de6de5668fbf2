#pragma once

// The line encodings of the layout files, shared by the current format and the oldest one.
// Texts are written with control characters removed and trimmed of characters up to 32, and
// read back trimmed; integers and reals with 0 as an empty line (reals with a decimal comma,
// read with a comma, a point or an exponent); booleans "1" or an empty line, read true for
// any integer above 0; inverted booleans the other way round. A line past the end of the
// file reads as an empty line; a number that cannot be read counts as 0 and is remembered.

#include "printing/layout/document_layout.h"

#include <QString>
#include <QStringList>

namespace qo::pdp {

// The numbers of one line of a layout or label file: a blank line is 0; a line that is not a
// number (a real: not a finite one, the exponent notation taken) is 0 and raises errato, its
// text kept for the numeric-error message.
int InteroRiga(const QString& riga, bool& errato);
double RealeRiga(const QString& riga, bool& errato);

class Lettore {
 public:
  explicit Lettore(QStringList righe, qsizetype inizio = 0)
      : righe_(std::move(righe)), cursore_(inizio) {}

  QString Riga();  // the next line as it stands; empty past the end
  QString Testo();
  int Intero();
  double Reale();
  bool Flag();
  bool FlagInvertito();
  void Salta(qsizetype n) { cursore_ += n; }

  bool Fine() const { return cursore_ >= righe_.size(); }
  bool NumeriErrati() const { return errati_; }
  // A value that does not fit the layout (a count above a block's capacity): reported with
  // the bad numbers, the text kept for the message.
  void SegnaErrato(const QString& testo);

 private:
  QStringList righe_;
  qsizetype cursore_ = 0;
  bool errati_ = false;
};

class Scrittore {
 public:
  void Testo(const QString& valore);
  void Intero(int valore);
  void Reale(double valore);
  void Flag(bool valore);
  void FlagInvertito(bool valore);
  void Riga(const QString& riga) { righe_.append(riga); }
  QStringList& Righe() { return righe_; }

 private:
  QStringList righe_;
};

// The annotation default, applied right after PassoAnnotazioni: 0 becomes 3.0; detail item
// 31 with both lengths and both X at 0 becomes item 2 without its vertical positions.
// Returns whether the pitch was 0.
bool ApplicaPassoAnnotazioni(TParametriDocumento& p);
void ApplicaAnnotazioniDettaglio(TParametriDocumento& p);

// Groups of settings that every format writes in the same order, read into the layout: the
// sheet (AltezzaFoglio .. SpazioSinistro), the photo (FotoOk .. FotoAltezza), the separator
// line (SoloCodiceOk .. TipoStampaCategorie), the document number and the bar code
// (StampaAnnoOk .. RiduciCaratteriOk), the detail columns (AnnotazioniDiverseOk ..
// SoloIvaEsenteOk).
void LeggiFoglio(Lettore& f, TParametriDocumento& p);
void LeggiFoto(Lettore& f, TParametriDocumento& p);
void LeggiRigaSeparatrice(Lettore& f, TParametriDocumento& p);
void LeggiNumeroECodiceBarre(Lettore& f, TParametriDocumento& p);
void LeggiColonneDettaglio(Lettore& f, TParametriDocumento& p);
// The seven lines of a figure that every format writes in the same order (TipoFigura ..
// Y2).
void LeggiFiguraSchema(Lettore& f, RecFigura& fig);

// The oldest format, from the line after its header, into a reset layout.
void CaricaFormatoWin(Lettore& f, bool soloNote, TParametriDocumento& p);

}  // namespace qo::pdp
