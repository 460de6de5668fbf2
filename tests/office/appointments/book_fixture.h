#pragma once

// The appointment book of a small surgery in a fresh data folder: two doctors, 60-minute slots
// shown from 7:00 to 15:00, doctor 1 in from 9:00 to 13:00 Monday to Friday with a holiday on
// 25/03, doctor 2 from 7:00 to 15:00 Monday to Friday; two customers in the registry; the
// working date Monday 9 March 2026.

#include "../../registry/standard_registries_fixture.h"
#include "foundation/dates/dates.h"
#include "foundation/tools/booking_resources.h"
#include "office/appointments/appointment_data.h"
#include "office/appointments/appointment_parameters.h"
#include "registry/archive/archive_context.h"

#include <QDate>

namespace qo::test {

class AgendaTest : public RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    DataPcOk = false;
    DataRiferimento = QDateInDateTime(QDate(2026, 3, 9));
    ImpostaDataLavoro();
    Aggiungi(ArchivioClienti, {{1, "Rossi"}, {2, "Mario"}, {4, "Torino"}});
    Aggiungi(ArchivioClienti, {{1, "Bianchi"}, {2, "Anna"}, {4, "Asti"}});
    Ricarica(ArchivioClienti);
    ASSERT_NE(ArchivioClienti->PE, nullptr);
    ASSERT_NE(ArchivioClienti->PE->Psucc, nullptr);
    rossi = ArchivioClienti->PE->CodiceInt;
    bianchi = ArchivioClienti->PE->Psucc->CodiceInt;
  }

  // The parameters saved as the parameters window saves them.
  static void Parametri(int medici = 2) {
    RecParametriAgenda rec;
    PreparaTabelleAgenda(rec);
    rec.numMedici = medici;
    rec.intervallo = 60;
    rec.oraInizio = 7.0 / 24;
    rec.oraFine = 15.0 / 24;
    rec.mostraPiu = true;
    rec.medici[0].nome = QStringLiteral("Verdi");
    rec.medici[1].nome = QString();
    for (int d = 1; d <= 5; ++d) {
      rec.medici[0].orari[0][size_t(d)] = QStringLiteral("9:00");
      rec.medici[0].orari[1][size_t(d)] = QStringLiteral("13:00");
      rec.medici[1].orari[0][size_t(d)] = QStringLiteral("7:00");
      rec.medici[1].orari[1][size_t(d)] = QStringLiteral("15:00");
    }
    rec.medici[0].ferie[0][0] = QStringLiteral("25/03");
    ASSERT_TRUE(SalvaParametriAgenda(NomeFileAgenda(), rec));
  }

  // The month as stored in its file.
  static TabellaPrenotazioni Letto(int anno, int mese) {
    TabellaPrenotazioni t;
    t.anno = anno;
    t.mese = mese;
    EXPECT_TRUE(CaricaPrenotazioni(t, NomeFilePrenotazioni(anno, mese)));
    return t;
  }

  int rossi = 0;
  int bianchi = 0;
};

}  // namespace qo::test
