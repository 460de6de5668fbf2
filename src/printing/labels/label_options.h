#pragma once

// Two pieces of the label window that stand apart from the layout file: the copies grid of a
// document's rows (copies and seven notes a row) and the saved print options (the window's
// printing choices kept under a name through the saved-configurations dialog).

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

struct Documento;
struct RecArchivio;

// The window's printing choices kept in a saved print options file.
struct OpzioniFinestraEtichette {
  QString nomeFile;  // the label file name
  bool primoFoglioUsato = false;
  bool evidenziaDati = false;
  bool evidenziaTaglio = false;
  bool evidenziaPagina = false;
  bool pausa = false;
  bool ancheInStampa = false;
  bool chiudiDopoStampa = true;
  int indiceCampoCopie = 0;  // item index of the copies field list
  bool esattamente = true;
  bool valoreCampo = false;
  bool quantita = false;
  bool colli = false;
  int copieFisse = 0;
  int etichetteUsate = 0;
  int fogliPausa = 0;
  bool tronca = false;
  bool bloccaSalto = false;
  double divisore = 0;
  bool dividi = false;
  int moltiplicatoreDimensioni = 0;
  bool moltiplica = false;
  bool arrotondaEccesso = false;
  bool dividiSoloSeMaggiore = false;

  bool operator==(const OpzioniFinestraEtichette&) const = default;
};

// Lines of the saved print options file (35, the last the end marker).
QStringList RigheOpzioniEtichette(const OpzioniFinestraEtichette& o);
// Reads the first 24 lines; errati tells whether a number could not be read.
OpzioniFinestraEtichette LeggiRigheOpzioniEtichette(const QStringList& righe, bool& errati);
// Writes the file whole in one checked save; a failure is reported and the older file is left
// as it was. Returns whether it was written.
bool SalvaConfigurazioneEtichette(const QString& file, const OpzioniFinestraEtichette& o);
// Reads the file into o; an unreadable number becomes 0 and is reported once after reading. A
// file that cannot be read is reported and o is left unchanged. False when nothing was read.
bool CaricaConfigurazioneEtichette(const QString& file, OpzioniFinestraEtichette& o);

// The copies grid: headers and one row of ten cells per printable row of the document (code,
// description, copies, Note-1..Note-3 empty, the first four "|" fields of the row's
// electronic-invoice note). titoliNote: "|"-separated titles of columns 6..9 (blank: Note-4..7).
QStringList IntestazioniGrigliaCopie(const QString& titoliNote);
std::vector<QStringList> RigheGrigliaCopie(const Documento& doc, const RecArchivio* articoli);

}  // namespace qo
