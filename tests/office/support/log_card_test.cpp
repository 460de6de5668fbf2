// The support log opened from the customer card of the record editor, as the program wires
// it: on a fresh data folder "&Hot-Line" records a call with the card's defaults, and the card
// takes the log's totals into its support fields.

#include "office/support/support_log_window.h"

#include "registry/values/progressive_codes.h"
#include "registry/windows/record_panel_services.h"

#include "../../registry/record_editor_fixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

class SchedaHotLineTest : public test::EditorTest {};

TEST_F(SchedaHotLineTest, CallRecordedFromTheCardComesBackIntoItsFields) {
  // What the shell installs at start.
  ServiziPannelli().ApriHotLine = ApriHotLine;
  HotLineInversaOk = false;
  Aggiungi(ArchivioClienti, {{1, "ROSSI SRL"}, {8, "42"}, {25, "Mario"}});
  Ricarica(ArchivioClienti);
  const int base = NumCampoAttivo(ArchivioClienti, 28);
  SceltiNellaRicerca(ArchivioClienti, {QStringLiteral("ROSSI SRL")});
  porta().Rispondi(2);  // no log yet: do not look for it again
  bool vista = false;
  porta().gestori[QStringLiteral("TFormHotLine")] = [&vista](QDialog& d) {
    vista = true;
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Nome"))->text(),
              QStringLiteral("Mario"));
    Controllo<QLineEdit>(d, QStringLiteral("Edit_Durata"))->setText(QStringLiteral("12"));
    Clicca(d, QStringLiteral("Button_InserisciRiporta"));
  };
  QString conteggio, tempo;
  AllaFinestra([&](TFormInser& f) {
    Clicca(f, QStringLiteral("BitBtn_HotLine"));
    conteggio = f.StringGridk1->Cella(0, base).trimmed();
    tempo = f.StringGridk1->Cella(0, base + 1).trimmed();
  });
  {
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 3; ++i) porta().Rispondi(2);  // leaving without saving
  }
  GestioneDati(ArchivioClienti, 0);
  EXPECT_TRUE(vista);
  QFile log(DirArchivi + QStringLiteral("/HL/Z00042.hlt"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QByteArray riga = log.readAll();
  EXPECT_TRUE(riga.startsWith("Mario|")) << riga.constData();
  EXPECT_TRUE(riga.endsWith("|12||1|||6||\r\n")) << riga.constData();
  EXPECT_EQ(conteggio, QStringLiteral("1"));
  EXPECT_EQ(tempo, QStringLiteral("12:00"));
}

// The summary runs over the customers' codes up to the next free one, read from the codes in
// use without taking a number from the shared counter of the stations.
TEST_F(SchedaHotLineTest, SummaryReadsTheHighestCodeWithoutAdvancingTheCounter) {
  Aggiungi(ArchivioClienti, {{1, "ROSSI"}, {8, "1"}});
  Aggiungi(ArchivioClienti, {{1, "VERDI"}, {8, "2"}});
  Ricarica(ArchivioClienti);
  ModoRete = true;
  ArchivioClienti->DAT.CodiceNumProgOk = true;
  ArchivioClienti->DAT.Ultm_NumProg = 0;
  QDir().mkpath(DirArchivi + QStringLiteral("/HL"));
  for (const char* codice : {"00001", "00003", "00004"}) {
    QFile f(DirArchivi + QStringLiteral("/HL/Z") + QLatin1String(codice) + QStringLiteral(".hlt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("R|01/01/2024 10:00:00|5||1|L||6||") + codice + "\r\n");
  }
  CreaRiepilogoHotLine();
  // Codes 1 to 3 (the next free code): the log of code 4 is beyond them.
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_EQ(porta().messaggi.back().testo,
            QStringLiteral("Riepilogo effettuato su 2 clienti per un totale di 2 interventi"));
  EXPECT_EQ(ArchivioClienti->DAT.Ultm_NumProg, 0);
  EXPECT_FALSE(QFile::exists(NomeFileCodiceNumProg(ArchivioClienti, false)));
  ModoRete = false;
}

}  // namespace
}  // namespace qo
