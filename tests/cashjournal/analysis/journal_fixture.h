/*
 * Prepares a small program folder and the globals that name the active account, then posts known
 * movements through the real posting call, so the tests read files written as the program writes
 * them. The files of accounts and codes are written first, and the active account is set again
 * after the postings. A derived fixture switches the data off and keeps just the working date.
 */
#pragma once

// A cash journal of two accounts ("Cassa", monthly cards, and "Banca") with movements over
// 2023 and 2024, shared by the tests of the analyses. The movements, by hand:
//   Cassa  10/03/2023 E0001 100   20/03/2023 U0001 40   05/11/2023 E0002 10
//          15/01/2024 E0001 200   16/01/2024 U0002 50   28/02/2024 E0001 30
//   Banca  15/03/2023 E0001 300   03/02/2024 U0001 5    10/02/2024 U0003 60

#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace qo::test {

// Joins the lines with CR LF and ends the last one too.
inline QByteArray RigheCrlf(std::initializer_list<const char*> righe) {
  QByteArray dati;
  for (const char* r : righe) dati += QByteArray(r) + "\r\n";
  return dati;
}

class GiornaleDueContiTest : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 6;
    AnnoLavoro = 2024;
    // The working date above is set in both cases; folders, accounts and movements are skipped for
    // the empty journal.
    if (!conMovimenti_) return;
    QDir().mkpath(DirPrimaNota);
    QDir().mkpath(DirArchivi);
    QDir().mkpath(DirScambio);
    ScriviFile(PercorsoConti(), RigheCrlf({"CS001", "Cassa", "BS002", "Banca"}));
    ScriviFile(DirPrimaNota + QStringLiteral("/CodCassa.cmv"),
               RigheCrlf({"E0001", "Incassi [cassa]", "E0002", "Interessi", "U0001", "Spese",
                          "U0002", "Affitto"}));
    // E0001 has another description here than in the first account, and U0003 appears only here;
    // the test of the descriptions relies on both.
    ScriviFile(
        DirPrimaNota + QStringLiteral("/CodBanca.cmv"),
        RigheCrlf({"E0001", "Bonifici ricevuti", "U0001", "Commissioni", "U0003", "Utenze"}));
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
    SchedaUnicaOk = false;
    MeseContoAttivo = 1;
    AnnoContoAttivo = 2024;
    Registra(1, 10, 3, 2023, "E0001", 100, "Vendita F.1 di marzo");
    Registra(1, 20, 3, 2023, "U0001", 40, "Cancelleria");
    Registra(1, 5, 11, 2023, "E0002", 10, "Interessi");
    Registra(1, 15, 1, 2024, "E0001", 200, "Vendita F.2 di gennaio");
    Registra(1, 16, 1, 2024, "U0002", 50, "Affitto gennaio");
    Registra(1, 28, 2, 2024, "E0001", 30, "Vendita F.3 di febbraio");
    Registra(2, 15, 3, 2023, "E0001", 300, "Bonifico");
    Registra(2, 3, 2, 2024, "U0001", 5, "Commissioni");
    Registra(2, 10, 2, 2024, "U0003", 60, "Luce");
    // The posting leaves the active account as it was: account 1.
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
    SchedaUnicaOk = false;
  }

  // Posts one movement; conto is the account number, 1 or 2. The note is traced to identify a
  // failed posting, but the ASSERT leaves only this method, so SetUp goes on with the next one.
  void Registra(int conto, int g, int m, int a, const char* codice, double importo,
                const char* nota) {
    QString uscita;
    SCOPED_TRACE(nota);
    ASSERT_TRUE(RegistraPrimaNota(g, m, a, conto, QString::fromUtf8(codice),
                                  QString::fromUtf8(nota), QString(), importo, false, false, false,
                                  false, uscita));
  }

  bool conMovimenti_ = true;
};

// The same program folder with no journal file at all.
class GiornaleVuotoTest : public GiornaleDueContiTest {
 protected:
  void SetUp() override {
    // Has to come before the base SetUp, which reads the flag.
    conMovimenti_ = false;
    GiornaleDueContiTest::SetUp();
  }
};

}  // namespace qo::test
