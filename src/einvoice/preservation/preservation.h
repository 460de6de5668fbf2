#pragma once

// Legal preservation of a batch of electronic invoices of one year: the invoices found for
// the batch (the list and the check list of the preservation window), the captions that sum
// them up, the number range, the recording of the time-validated file as the last phase of
// every invoice written into the index, the phase records that belong to no listed invoice,
// and the year's preservation manual.

#include "einvoice/preservation/preservation_index.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qo {

// The invoice list's columns.
enum ColonnaConservazione {
  ColConsN = 0,
  ColConsFatt,
  ColConsData,
  ColConsXml,
  ColConsDestinatario,
  ColConsFileDocumento,
  ColConsTotale,
  ColConsFileDaConservare,
  ColConsFileArchiviazione,
  ColConsCognomeMittente,
  ColConsNomeMittente,
  ColConsCodiceMittente,
  ColConsCognomeDestinatario,
  ColConsNomeDestinatario,
  ColConsCodiceDestinatario,
  ColConsImponibile,
  ColConsImposta,
  ColConsDoc,
  ColConsSerie,
  ColonneConservazione
};
// The header row of the list.
QStringList TitoliColonneConservazione();

// One invoice found.
struct RigaConservazione {
  QStringList celle;          // the 19 columns
  bool elettronico = false;
  bool inCheckList = false;   // it has a check-list item
  bool regolare = false;      // phase data and file found
  bool conservato = false;    // the preservation phase is done
  QString voce;               // the check-list item
  int tipo = 0, anno = 0, serie = 0, numero = 0;
};

// What the search looks for.
struct ParametriRicercaConservazione {
  int tipo = 1;  // 1 sales invoices, 5 purchase invoices
  int anno = 0;
  bool tutti = true;
  int daNumero = 1, aNumero = 99999999;
  QString lettereSerie;  // "A", "AC", ...
  bool soloElettroniche = true;
};

// "N |" + state + " doc. " + number + "/" + series + " del " + date + " di " + recipient.
QString VoceConservazione(int riga, bool regolare, bool conservato, const QString& numero,
                          const QString& serie, const QString& data, const QString& destinatario);
// The row number an item starts with; 0 when it starts with none.
int RigaDaVoceConservazione(const QString& voce);

// Collects the invoices of the type, year, range and series (CercaDocumentiConservazione
// without the window): a series whose lock or header file cannot be had is skipped; only live
// documents the current user may open are listed. Each document is read into a value of its
// own: the editor's current document is not touched.
std::vector<RigaConservazione> CercaDocumentiConservazione(const ParametriRicercaConservazione& p);

// The captions after a search.
QString TitoloElencoConservazione(int elencati);
// "" (all regular), "Attenzione! Manca un documento", "Attenzione! Mancano m documenti",
// "Nessun documento elettronico trovato" (no item).
QString MessaggioElencoConservazione(int nonRegolari, int voci);
QString TitoloCheckListConservazione(int daConservare, int voci);

// The invoice of a row as the index and the report take it.
DocumentoConservazione DocumentoDaRiga(const RigaConservazione& riga, int numeroRiga);

// The file names (without folder) that an existing index lists, with their digests; false
// when the index cannot be read.
struct VoceIndice {
  QString nome;
  QString impronta;
};
bool LeggiFileIndice(const QString& percorso, std::vector<VoceIndice>& voci);

// Archiving. For each ticked row number: a row outside the list is collected apart; a row
// whose file the index does not list (or lists with another digest: the file changed after
// the index was made) is left out; the others get the preservation phase with the validation
// file through registra, which answers whether the record was written.
struct EsitoArchiviazione {
  std::vector<int> archiviati;
  std::vector<int> fuoriElenco;
  std::vector<int> nonNellIndice;
  std::vector<int> nonRegistrati;
};
using RegistraFaseConservazione = std::function<bool(const RigaConservazione& riga)>;
EsitoArchiviazione ArchiviaRigheConservazione(const std::vector<RigaConservazione>& righe,
                                              const std::vector<int>& spuntate,
                                              const std::vector<VoceIndice>& indice,
                                              const RegistraFaseConservazione& registra);
// The messages of an archiving, in the order they are shown.
QStringList MessaggiArchiviazione(const EsitoArchiviazione& esito);

// The phase records of the folder that belong to no listed invoice: the pattern is the
// type's two-letter code, then (unless tutti) the year and the series letter, each
// normalised as in the records' names, then "*.cdx"; paths compared trimmed in upper case.
QStringList DuplicatiCdx(const QString& cartella, const QString& sigla, int anno, QChar serie,
                         bool tuttiAnniESerie, const QStringList& fileArchiviazione);

// The year's manual: "Manuale_Conservazione_" + year + ".rtf" in the folder.
QString NomeManualeConservazione(const QString& cartella, int anno);
// The manual template of the installation in the Help_p folder.
QString ModelloManualeConservazione();
// The information page shown when there is no manual.
inline const QString InfoManualeConservazione = QStringLiteral("Info_Manuale_Cons.rtf");

}  // namespace qo
