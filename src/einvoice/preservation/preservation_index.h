#pragma once

// The files of the legal preservation of a batch of invoices of one year: the index of the
// archival package (UNI 11386 SInCRO, root IdC, or a fixed-width text file) and the deposit
// report (root RdV). Both list every chosen invoice file with its SHA-256 digest. Each file
// is written whole or not at all: every digest is computed first, and a file that cannot be
// read stops the writing before anything reaches the disk.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// One chosen invoice, as its row of the invoice list holds it.
struct DocumentoConservazione {
  int riga = 0;             // the row number in the list, from 1
  QString file;             // full path of the file to preserve
  QString numero;           // the number as printed ("Fatt")
  QString data;             // the document date, dd/mm/yyyy
  bool elettronico = false;  // "Xml" holds "Si"
  QString cognomeMittente, nomeMittente, codiceMittente;
  QString cognomeDestinatario, nomeDestinatario, codiceDestinatario;
};

// The preservation manager ("Responsabile della Conservazione").
struct ResponsabileConservazione {
  QString nome, cognome, ente;
  bool personaFisica = true;
};

// The values of the batch.
struct LottoConservazione {
  bool acquisti = false;  // purchase invoices; else sales invoices
  int anno = 0;
  int lotto = 1;          // 1 to 10000
  bool soloElettroniche = true;  // "solo Fatture El."
  QString dataChiusura;          // "Data chiusura", dd/mm/yyyy
  ResponsabileConservazione responsabile;
  // The deposit report's creation date (dd/mm/yyyy), hour and minute, and "Produttore".
  QString dataCreazione, ora, minuti;
  QString produttore;
  // The index's time reference: the working date with the current time, local time.
  QDateTime riferimentoTemporale;
};

// The batch identifier and the two file names (without folder and extension).
struct NomiConservazione {
  QString identificativo;  // "_ID_V2024-001"
  QString nomeIndice;      // "File_di_chiusura_Vendite_001_Anno_2024"
  QString nomeRapporto;    // "Rapporto_di_Versamento_Vendite_001_Anno_2024"
};
NomiConservazione NomiFileConservazione(bool acquisti, int anno, int lotto);
// The index file: folder + name + ".Xml" (XML) or ".txt" (text); the report: + ".Xml".
QString EstensioneIndice(bool xml);
QString PercorsoIndiceConservazione(const QString& cartella, const QString& nome, bool xml);
QString PercorsoRapportoVersamento(const QString& cartella, const QString& nome);

// The name of the digest algorithm written into the files, and its number in the text index.
inline const QString AlgoritmoImprontaConservazione = QStringLiteral("SHA-256");

// The time reference of the index: yyyy-mm-ddThh:mm:ss and the UTC offset that the local time
// zone has at that moment ("+01:00" in winter and "+02:00" in summer in Italy).
QString TestoRiferimentoTemporale(const QDateTime& locale);

// A chosen invoice with the digest of its file.
struct FileConservazione {
  const DocumentoConservazione* documento = nullptr;
  QByteArray impronta;  // upper-case hexadecimal
};

// The contents of the three files from invoices whose digests are known (pure).
QByteArray XmlIndiceConservazione(const LottoConservazione& lotto,
                                  const std::vector<FileConservazione>& files);
QByteArray XmlRapportoVersamento(const LottoConservazione& lotto,
                                 const std::vector<FileConservazione>& files);
// The text index's lines; dateEDimensioni holds, per file, its date and size columns
// (23 characters; blanks when they could not be read).
QStringList RigheIndiceTesto(const std::vector<FileConservazione>& files,
                             const QStringList& dateEDimensioni);
// The date (short format, padded to 12) and the size in bytes (padded to 11) of a file;
// 23 blanks when they cannot be read.
QString DataEDimensioneFile(const QString& percorso);

// What the writing of one file did.
struct EsitoFileConservazione {
  bool scritto = false;
  QString errore;              // why nothing was written (already shown)
  std::vector<int> mancanti;   // rows whose file is blank or missing (left out)
  std::vector<int> inclusi;    // rows written into the file, in order
};

// The three files. Each leaves out the invoices whose file is blank or missing and, once the
// file is saved, shows "Per i seguenti numeri progressivi (...) non è stato trovato il file
// documento". A digest that cannot be computed, no file to list, or a failed save show the
// error and leave the old file, if any, as it was.
EsitoFileConservazione CreaIndiceConservazione(const LottoConservazione& lotto,
                                               const std::vector<DocumentoConservazione>& documenti,
                                               const QString& percorso);
EsitoFileConservazione CreaIndiceTesto(const LottoConservazione& lotto,
                                       const std::vector<DocumentoConservazione>& documenti,
                                       const QString& percorso);
EsitoFileConservazione CreaRapportoVersamento(const LottoConservazione& lotto,
                                              const std::vector<DocumentoConservazione>& documenti,
                                              const QString& percorso);

}  // namespace qo
