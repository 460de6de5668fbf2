#pragma once

// Writes a small document book of a store (type, year, series; the editor's tests use the
// current document's) straight through the store's record writers, main files only: keys, headers
// and chained rows; and the posting data the posting tests give their sale documents.

#include "document_header/current_document.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <vector>

namespace qo::test {

// Every ledger mark of a posted document: warehouse, statement, cash journal, due dates.
inline constexpr std::uint8_t TuttiIRegistri =
    AggiornatoMagazzino | AggiornatoEstrattoConto | AggiornatoPrimaNota | AggiornatoScadenze;
// The cash-journal registrations of a sale document: three accounts, each with its code.
inline const QString RegistrazioniVendita = QStringLiteral("S|01|EAF01|S|02|EIV01|S|03|ETF01|");

// A key in use for counterpart codice, printed number numFatt and a 31/372 date key.
inline FILEKEY_TESTFATT2f ChiaveInUso(int codice, int numFatt, int data31,
                                      std::uint8_t stampato = 0) {
  FILEKEY_TESTFATT2f k = ChiaveDocAzzerata();
  k.NumFatt = numFatt;
  k.DataDoc = data31;
  k.StampatoDoc3 = stampato;
  k.STATO1 = 'N';
  k.REC.NOMECLIFATT = codice;
  return k;
}

// Writes key n of the main KEY file of the store of archivio (its type, year and series),
// filling the records before it with cleared keys.
inline void ScriviChiaveLibro(const Documento& archivio, int n, FILEKEY_TESTFATT2f k) {
  platform::FileDati file;
  const QString nome = NomeFileDoc(archivio, QStringLiteral("KEY"), false);
  ASSERT_TRUE(file.Apri(nome, platform::EsisteFile(nome)
                                  ? platform::FileDati::Modo::LetturaScrittura
                                  : platform::FileDati::Modo::Crea));
  for (qint64 r = NumeroRecord(file, DimRecKeyDoc); r < n; ++r) {
    FILEKEY_TESTFATT2f vuota = ChiaveDocAzzerata();
    vuota.NumDocu = static_cast<std::int32_t>(r);
    ASSERT_TRUE(ScriviChiaveRec(file, r, vuota));
  }
  k.NumDocu = n;
  ASSERT_TRUE(ScriviChiaveRec(file, n, k));
}

// Appends document n to the store of archivio: its header to TST (an overflow chain owned by
// proprietario), its rows chained to DTT, and its key at n, whose links point to them (the
// key's other fields as given).
inline void ScriviDocumentoLibro(const Documento& archivio, int n, FILEKEY_TESTFATT2f k,
                                 Rec_TestFatt2v testata, const std::vector<Rec_DettFatt2v>& righe,
                                 std::int32_t proprietario) {
  const QString nomeStr = NomeFileStringheDoc(archivio, false);
  auto apri = [](platform::FileDati& f, const QString& nome) {
    return f.Apri(nome, platform::EsisteFile(nome) ? platform::FileDati::Modo::LetturaScrittura
                                                   : platform::FileDati::Modo::Crea);
  };
  platform::FileDati tst;
  ASSERT_TRUE(apri(tst, NomeFileDoc(archivio, QStringLiteral("TST"), false)));
  const qint64 recTestata = NumeroRecord(tst, DimRecTestataDoc);
  FileRec_TestFatt2v rec;
  testata.NumDoc = n;
  rec.REC = testata;
  rec.NumDoc = n;
  rec.Stato2 = k.STATO1 == 'N' ? 'N' : 'A';
  const std::int32_t nessuno = 0;
  ASSERT_TRUE(ScriviTestataRec(tst, recTestata, rec, nomeStr, nessuno, proprietario));
  k.REC.NUMRECTEST = static_cast<std::int32_t>(recTestata);

  k.REC.NUMRECDETT3 = NessunRecordDoc;
  if (!righe.empty()) {
    platform::FileDati dtt;
    ASSERT_TRUE(apri(dtt, NomeFileDoc(archivio, QStringLiteral("DTT"), false)));
    const qint64 primo = NumeroRecord(dtt, DimRecDettaglioDoc);
    for (std::size_t i = 0; i < righe.size(); ++i) {
      FileRec_DettFatt2v r;
      r.REC_F = righe[i];
      r.NumDoc = n;
      r.Stato3 = 'N';
      r.NREC_SUCC =
          i + 1 < righe.size() ? static_cast<std::int32_t>(primo + i + 1) : NessunRecordDoc;
      ASSERT_TRUE(ScriviDettaglioRec(dtt, primo + static_cast<qint64>(i), r, nomeStr));
    }
    k.REC.NUMRECDETT3 = static_cast<std::int32_t>(primo);
  }
  ScriviChiaveLibro(archivio, n, k);
}

// The same with the header's chain owned by document n itself.
inline void ScriviDocumentoLibro(const Documento& archivio, int n, FILEKEY_TESTFATT2f k,
                                 const Rec_TestFatt2v& testata,
                                 const std::vector<Rec_DettFatt2v>& righe = {}) {
  ScriviDocumentoLibro(archivio, n, k, testata, righe, n);
}

// The forms on the store of the editor's current document (type, year, current series of
// its type), for the tests of the editor; the header's chain is owned by the current number.
inline void ScriviChiaveLibro(int n, FILEKEY_TESTFATT2f k) {
  ScriviChiaveLibro(CopiaDocumentoAttivo(), n, k);
}
inline void ScriviDocumentoLibro(int n, FILEKEY_TESTFATT2f k, const Rec_TestFatt2v& testata,
                                 const std::vector<Rec_DettFatt2v>& righe = {}) {
  const Documento corrente = CopiaDocumentoAttivo();
  ScriviDocumentoLibro(corrente, n, k, testata, righe, corrente.Numero);
}

}  // namespace qo::test
