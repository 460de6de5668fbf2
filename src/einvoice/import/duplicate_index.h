#pragma once

// The duplicate checks of a run of imports. CercaDocumentoDuplicato reads every key or header
// of the store for each file: importing a thousand files reads the store a thousand times.
// While a run lives, the keys and headers of the current store are read once, kept in memory
// (only what the checks compare) and brought up to date from disk as each import saves its
// document, so that each check gives what CercaDocumentoDuplicato would give at that moment.

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "platform/file_io.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace qo {

class IndiceDuplicatiDoc {
 public:
  // The same arguments and result as CercaDocumentoDuplicato on the store of archivio (its
  // type, year and series).
  int Cerca(const Documento& archivio, int codiceControparte, int numeroProprio, int giorno,
            bool fileFE, const QString& nomeFileFE, const QString& nomeDestinazione,
            const QString& indirizzoDestinazione, const QString& cittaDestinazione,
            const QString& nome1, const QString& nome2, const QString& numero, int mese, int anno);
  // Document numero of the store of archivio was written (or rewritten): its key and header,
  // and every record added at the end of the files, are read again. A failed read drops the
  // index, which is then read whole at the next check.
  void DocumentoScritto(const Documento& archivio, int numero);
  // The store may have changed in ways not followed: read it whole at the next check.
  void Invalida() { valido_ = false; }

 private:
  // What the checks compare of a header, as they compare it.
  struct Testata {
    char stato = 0;
    std::int32_t numDoc = 0;
    std::int32_t controparte = 0;
    int giorno = 0, mese = 0, anno = 0;
    QString numeroAlfa;            // upper case
    QString nome1, nome2;          // cleaned, upper case
    QString destNome, destInd, destCit;  // cleaned, upper case
    QString fileXml;               // upper case
  };
  bool Prepara(const Documento& archivio);
  bool LeggiChiavi(qint64 primo);
  bool LeggiTestate(qint64 primo);
  static Testata Riduci(const FileRec_TestFatt2v& letta);

  bool valido_ = false;
  QString nomeKey_, nomeTst_, nomeStr_;
  std::vector<FILEKEY_TESTFATT2f> chiavi_;
  std::vector<Testata> testate_;
};

// The index of the imports of one run: while one lives (the innermost when nested),
// ImportaFatturaElettronica checks duplicates through it and tells it of what it saved; it
// drops the index after opening a document for the person, who may change the store there.
// Nothing else may write the store while a run lives without calling Invalida. Without a run
// every check reads the store. In network mode the store is shared and may change under the
// run: the checks read it.
class SessioneImportazioneDoc {
 public:
  SessioneImportazioneDoc();
  ~SessioneImportazioneDoc();
  SessioneImportazioneDoc(const SessioneImportazioneDoc&) = delete;
  SessioneImportazioneDoc& operator=(const SessioneImportazioneDoc&) = delete;
  // The index of the innermost run, null when none lives.
  static IndiceDuplicatiDoc* Indice();

 private:
  IndiceDuplicatiDoc indice_;
  SessioneImportazioneDoc* precedente_;
  // The year folder of the e-invoices is looked up for every file imported: read once.
  platform::SessioneNomiCartelle nomi_;
};
// Forgets the run in progress (the program's reset).
void AzzeraSessioneImportazioneDoc();

}  // namespace qo
