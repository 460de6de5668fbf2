#pragma once

// A small archive on disk for the load, rewrite and append tests: two fields, "CODICE"
// (10 characters, field number 8) and "Ragione Sociale" (30, field number 1) in records
// of size class 1, written byte by byte so
// that a test can lay out live and deleted records, damaged ones and foreign tails.

#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/archive_structure.h"
#include "support/test_environment.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qo::test {

// A record as stored: internal code, status and the two field values.
struct RecordProva {
  std::int32_t codice = 0;
  char stato = StatoRecordValido;
  QString codiceCampo;
  QString nome;
};

// The test archive's name and its records file.
inline const QString Prova = QStringLiteral("PROVA");
inline const QString FileProva = QStringLiteral("PROVA.A1R");

inline constexpr int ClasseProva = 1;  // 40 characters in records of 56 bytes

inline QString TestoProva(const QString& codice, const QString& nome) {
  return codice.leftJustified(10, QLatin1Char(' '), true) +
         nome.leftJustified(30, QLatin1Char(' '), true);
}

// An archive context that frees its elements with it.
struct ContestoProva {
  explicit ContestoProva(Tarchivio tipo = APersonale78) {
    CreaContestoArchivio(p);
    p->TipoArc7 = tipo;
  }
  ~ContestoProva() {
    LiberaElementi(p);
    delete p;
  }
  ContestoProva(const ContestoProva&) = delete;
  ContestoProva& operator=(const ContestoProva&) = delete;
  RecArchivio* operator->() const { return p; }
  RecArchivio* p = nullptr;
};

class ArchivioTest : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati;
    ModoRete = false;
    PostazioneServer = false;
    ChiusuraForzataOk = false;
    NumPostazione = 1;
    MoltiArticoliOk = false;
  }

  // Forgets the messages shown, and the last error, so that the same error shows again.
  void NuoviMessaggi() {
    porta().messaggi.clear();
    UltimoErrore.clear();
    OraUltimoErrore = QDateTime();
  }

  static QString File(const QString& nome) { return DirArchivi + u'/' + nome; }

  static QByteArray Leggi(const QString& nome) {
    QFile f(File(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  static void Scrivi(const QString& nome, const QByteArray& dati) {
    QFile f(File(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(dati), dati.size());
  }

  static QByteArray Immagine(const std::vector<RecordProva>& record) {
    QByteArray dati;
    for (const RecordProva& r : record)
      dati +=
          ComponiRecordArchivio(ClasseProva, r.codice, r.stato, TestoProva(r.codiceCampo, r.nome));
    return dati;
  }

  // The structure file of the two fields and the record file with the given records.
  static void CreaArchivioProva(const QString& nome, const std::vector<RecordProva>& record) {
    TINF_CAMPI campi;
    AzzeraDefinizioniCampi(campi);
    campi[1].NomeCampo = QStringLiteral("CODICE");
    campi[1].InizioCampo = 1;
    campi[1].LunghCampo = 10;
    campi[2].NomeCampo = QStringLiteral("Ragione Sociale");
    campi[2].InizioCampo = 11;
    campi[2].LunghCampo = 30;
    SAVE_A1K(nome, 2, ClasseProva, campi, 7);
    Scrivi(nome + QStringLiteral(".A1R"), Immagine(record));
  }

  // Every record of a record file of the test class.
  static std::vector<RecordProva> RecordDelFile(const QString& nome) {
    std::vector<RecordProva> record;
    const QByteArray dati = Leggi(nome);
    const int dimensione = DimensioneRecord(ClasseProva);
    for (qsizetype pos = 0; pos + dimensione <= dati.size(); pos += dimensione) {
      RecordProva r;
      QString testo;
      bool errate = false;
      ScomponiRecordArchivio(ClasseProva, dati.mid(pos, dimensione), r.codice, r.stato, testo,
                             errate);
      r.codiceCampo = testo.left(10).trimmed();
      r.nome = testo.mid(10, 30).trimmed();
      record.push_back(r);
    }
    return record;
  }

  // Codes of the elements in list order.
  static std::vector<std::int32_t> Codici(const RecArchivio* archivio) {
    std::vector<std::int32_t> codici;
    for (const ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) codici.push_back(e->CodiceInt);
    return codici;
  }
  static std::vector<std::int32_t> NumeriRecord(const RecArchivio* archivio) {
    std::vector<std::int32_t> numeri;
    for (const ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) numeri.push_back(e->NUM_REC);
    return numeri;
  }

  bool Mostrato(const QString& parte) {
    for (const auto& m : porta().messaggi)
      if (m.testo.contains(parte)) return true;
    return false;
  }

  // Multi-user mode as station 2 on a fresh slot file.
  void ModoReteStazione(bool server) {
    ModoRete = true;
    NumPostazione = server ? 1 : 2;
    NumPostazioni = 9;
    PostazioneServer = server;
    NumTentativiRete = 1;
    ScalaAttesaTentativi = 0.01;
    ASSERT_TRUE(CreaRecMultiUt(1));
  }
};

}  // namespace qo::test
