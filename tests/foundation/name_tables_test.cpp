/*
 * Checks small helpers that turn codes, flags and stored settings into labels, numbers and
 * colours. Many of them write their answer into a QString passed by the caller, while their other
 * inputs are global settings. These are plain tests with no fixture to restore those globals, so a
 * value set by one test stays for whatever runs later in the same process. A test must therefore
 * set the globals it relies on before it calls the helper.
 */
#include "foundation/text/name_tables.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLinearGradient>
#include <QMainWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>

namespace qo {
namespace {

TEST(NomiValute, LireEdEuro) {
  EXPECT_DOUBLE_EQ(LireDaEuro(1), 1936.27);
  // Three euro make 5808.81 lire, and dividing by 1936.27 gives 3 again; the comparison allows for
  // floating-point rounding.
  EXPECT_DOUBLE_EQ(EuroDaLire(1936.27 * 3), 3);
  EXPECT_DOUBLE_EQ(EuroDaLire(0), 0);
  QString testo;
  TestoLire(testo);
  EXPECT_EQ(testo, QStringLiteral("Lire"));
  TestoEuro(testo);
  EXPECT_EQ(testo, QStringLiteral("Euro"));
}

TEST(NomiColori, CycleWalksTheTableInOrderAndWrapsAfterEntry23) {
  // Red sits in the low byte, then green, then blue: 1 + 512 + 196608 = 197121.
  EXPECT_EQ(ColoreRGB(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
  // The cycle is shared by the run: whatever its position, 24 calls give every colour once,
  // in table order, and the 25th starts again.
  std::vector<int> colori;
  for (int i = 0; i < 25; ++i) colori.push_back(ColoreSuccessivo());
  EXPECT_EQ(colori[24], colori[0]);
  // The range stops before the 25th colour, which repeats the first; 24 distinct values show that
  // no entry comes twice.
  EXPECT_EQ(std::set<int>(colori.begin(), colori.begin() + 24).size(), 24u);
  const int rosso = ColoreRGB(255, 0, 0);     // entry 0
  const int ultimo = ColoreRGB(0, 128, 255);  // entry 23
  const int verde = ColoreRGB(0, 255, 0);     // entry 1
  // The starting position is unknown, so the loop looks for known entries and checks what follows
  // them. The 25 colours form 24 neighbouring pairs, enough to include the wrap from entry 23 to
  // entry 0 wherever the cycle began.
  for (int i = 0; i + 1 < 25; ++i) {
    if (colori[i] == ultimo) {
      EXPECT_EQ(colori[i + 1], rosso);
    }
    if (colori[i] == rosso) {
      EXPECT_EQ(colori[i + 1], verde);
    }
  }
}

TEST(NomiMagazzino, MovementNamesCarryTheKindNumber) {
  struct Caso {
    int tipo;
    bool differita;
    const char* atteso;
  } casi[] = {
      {0, true, "0 Carico Fat.Diff."},
      {0, false, "0 Carico DdT"},
      {3, true, "3 Scarico Fat.Diff."},
      {3, false, "3 Scarico DdT"},
      {1, false, "1 Carico Fat.Imm."},
      {5, true, "5 Vend.al dettaglio"},
      {11, false, "11 Ricalcolata"},
      {13, false, "13 Scarico Sp.Merce"},
      {14, false, "14 "},
      {-1, false, "-1 "},
  };
  // For kinds 0 and 3 the flag chooses between deferred invoice and DdT. Kinds 14 and -1 have no
  // name, yet the number and its trailing space are still written.
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.atteso);
    QString testo;
    NomeMovimentoMagazzino(caso.tipo, caso.differita, testo);
    EXPECT_EQ(testo, QString::fromUtf8(caso.atteso));
  }
  QString testo;
  NomeMagazzino(testo);
  EXPECT_EQ(testo, QStringLiteral("Movimenti"));
  NomeTipoCliente(true, testo);
  EXPECT_EQ(testo, QStringLiteral("Nuovi"));
  NomeTipoCliente(false, testo);
  EXPECT_EQ(testo, QStringLiteral("Abituali"));
}

TEST(NomiSeparatori, CodesOneToTenOthersEmpty) {
  const char* attesi[] = {"", ",", "\t", ";", ":", " ", "$", "#", "@", "|", "*", ""};
  for (int codice = 0; codice <= 11; ++codice) {
    // The text starts filled, so an empty result for codes 0 and 11 proves that the helper
    // overwrites it instead of leaving it alone.
    QString testo = QStringLiteral("x");
    CarattereSeparatore(codice, testo);
    EXPECT_EQ(testo, QString::fromLatin1(attesi[codice])) << codice;
  }
  QString testo = QStringLiteral("x");
  CarattereSeparatore(-3, testo);
  EXPECT_TRUE(testo.isEmpty());
}

TEST(NomiStiliFont, StoredIntegersRoundTripAndOutOfRangeIsEmpty) {
  // The sixteen values are the combinations of four on/off bits, and each must survive the trip to
  // a style and back.
  for (int n = 0; n <= 15; ++n) EXPECT_EQ(StileFontInIntero(StileFontDaIntero(n)), n);
  StileFont grassettoBarrato;
  grassettoBarrato.grassetto = true;
  grassettoBarrato.barrato = true;
  // 9 is 8 + 1, one bit for each of the two styles set.
  EXPECT_EQ(StileFontInIntero(grassettoBarrato), 9);
  EXPECT_EQ(StileFontDaIntero(9), grassettoBarrato);
  // Values above 15 are not masked to their low bits: 17 would then give the style of 1, but the
  // default style is expected. 0 is in range and is that same default.
  for (int n : {0, 16, 17, -1, 255}) EXPECT_EQ(StileFontDaIntero(n), StileFont()) << n;
}

TEST(NomiCaption, PrefixIsAddedOnceAndRemovedEverywhere) {
  PrefissoFinestre = QStringLiteral("Ditta - ");
  QString testo;
  PrefissoCaption(QStringLiteral("Clienti"), testo);
  EXPECT_EQ(testo, QStringLiteral("Ditta - Clienti"));
  PrefissoCaption(QStringLiteral("Elenco Ditta - Clienti"), testo);
  EXPECT_EQ(testo, QStringLiteral("Elenco Ditta - Clienti"));
  TogliPrefissoCaption(QStringLiteral("Ditta - A Ditta - B"), testo);
  EXPECT_EQ(testo, QStringLiteral("A B"));

  // With no prefix configured, both adding and removing must return the caption unchanged.
  PrefissoFinestre.clear();
  PrefissoCaption(QStringLiteral("Clienti"), testo);
  EXPECT_EQ(testo, QStringLiteral("Clienti"));
  TogliPrefissoCaption(QStringLiteral("Clienti"), testo);
  EXPECT_EQ(testo, QStringLiteral("Clienti"));

  TitoloStampa(QStringLiteral("Clienti"), testo);
  EXPECT_EQ(testo, NomeProdotto + VersioneProdotto + QStringLiteral(" - Stampa Clienti"));
}

TEST(NomiPercorsi, AbbreviaPercorsoKeepsTheSeparator) {
  struct Caso {
    const char* cartella;
    const char* percorso;
    const char* atteso;
  } casi[] = {
      {"/dati/", "/dati/archivi/clienti.dat", ".../archivi/clienti.dat"},
      {"/dati", "/dati/archivi", ".../archivi"},
      {"/dati/", "/dati/", ".../"},  // the folder is the whole path
      {"/dati", "/dati", "...i"},
      {"/dati", "/dati2/archivi", "/dati2/archivi"},  // another folder
      {"/altro/", "/dati/archivi", "/dati/archivi"},
      {"", "/dati/archivi", "/dati/archivi"},
  };
  // A folder matches only at a path boundary: a bare text comparison would shorten /dati2/archivi
  // to ...2/archivi. An empty folder leaves the path as it is.
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.percorso);
    QString testo;
    AbbreviaPercorso(QString::fromUtf8(caso.cartella), QString::fromUtf8(caso.percorso), testo);
    EXPECT_EQ(testo, QString::fromUtf8(caso.atteso));
  }
}

TEST(NomiEtichette, BackupLabelFollowsTheSettings) {
  SalvaAllAvvioOk = SalvaAllUscitaOk = SalvaOgniGiornoOk = false;
  ConfermaSalvataggioOk = true;
  QString testo;
  EtichettaBackup(testo);
  EXPECT_EQ(testo, QStringLiteral(" <Bk"));
  SalvaAllAvvioOk = SalvaAllUscitaOk = SalvaOgniGiornoOk = true;
  ConfermaSalvataggioOk = false;
  EtichettaBackup(testo);
  EXPECT_EQ(testo, QStringLiteral(" <Bkauo#"));
  // Only the save on exit stays on, which gives the u; the # remains because confirmation is still
  // off from the step above.
  SalvaAllAvvioOk = SalvaOgniGiornoOk = false;
  EtichettaBackup(testo);
  EXPECT_EQ(testo, QStringLiteral(" <Bku#"));
}

TEST(NomiEtichette, PecLabelsNameDirectSmtpAccountsOnly) {
  AccountTipoInvio[2] = 3;
  AccountNome[2] = QStringLiteral("Studio PEC");
  AccountTipoInvio[3] = 3;
  // A name made only of spaces counts as missing, so the second label falls back to its default.
  AccountNome[3] = QStringLiteral("  ");
  QString testo;
  EtichettaPec(testo);
  EXPECT_EQ(testo, QStringLiteral("Studio PEC"));
  EtichettaPec2(testo);
  EXPECT_EQ(testo, QStringLiteral("pec 2"));  // blank name
  // The name is still filled in here, so the fallback depends on the sending type alone.
  AccountTipoInvio[2] = 2;
  EtichettaPec(testo);
  EXPECT_EQ(testo, QStringLiteral("pec"));  // not direct SMTP
}

TEST(NomiIncassi, PrefixesFallBackWhenBlank) {
  // The Pn and Ec pairs are separate settings. Each pair has one blank and one filled prefix, with
  // a lone space and an empty string both counting as blank.
  PrefissoIncassiPn = QStringLiteral(" ");
  PrefissoPagamentiPn = QStringLiteral("Pagato");
  PrefissoIncassiEc = QStringLiteral("Riscosso");
  PrefissoPagamentiEc.clear();
  QString testo;
  PrefissoIncPagPn(true, testo);
  EXPECT_EQ(testo, QStringLiteral("Inc."));
  PrefissoIncPagPn(false, testo);
  EXPECT_EQ(testo, QStringLiteral("Pagato"));
  PrefissoIncPagEc(true, testo);
  EXPECT_EQ(testo, QStringLiteral("Riscosso"));
  PrefissoIncPagEc(false, testo);
  EXPECT_EQ(testo, QStringLiteral("Pag."));
}

TEST(NomiIncassi, DescriptionFillsTheTemplateOnce) {
  PrefissoIncassiPn.clear();
  PrefissoPagamentiPn.clear();
  PrefissoIncassiEc.clear();
  PrefissoPagamentiEc.clear();
  OrdineIncPagPn.clear();
  OrdineIncPagEc.clear();
  // The variable numbers match the template digits, 1 being the prefix. Several values contain
  // digits themselves, so a second replacement pass would corrupt the result. The call takes t6
  // before t5.
  const QString t2 = QStringLiteral("12"), t3 = QStringLiteral("03/04/2024"),
                t4 = QStringLiteral("Rossi"), t5 = QStringLiteral("Banca 5"),
                t6 = QStringLiteral("rif 6");
  QString testo;
  // Statement template "1 2 3 4": the digits of "12" are not replaced again.
  DescrizioneIncassoPagamento(t2, t3, t4, testo, false, true, t6, t5);
  EXPECT_EQ(testo, QStringLiteral("Inc. 12 03/04/2024 Rossi"));
  // The first flag selects the Pn settings instead of Ec, and the second selects receipt instead
  // of payment.
  DescrizioneIncassoPagamento(t2, t3, t4, testo, true, false, t6, t5);
  EXPECT_EQ(testo, QStringLiteral("Pag. F 12 del 03/04/2024 Rossi - Banca 5 rif 6"));
  // A custom template may reorder the fields and put its own punctuation around them. The 7 has no
  // field and stays as written, and the outer spaces are dropped.
  OrdineIncPagEc = QStringLiteral("  6/5 (1) 7  ");
  DescrizioneIncassoPagamento(t2, t3, t4, testo, false, false, t6, t5);
  EXPECT_EQ(testo, QStringLiteral("rif 6/Banca 5 (Pag.) 7"));
  OrdineIncPagEc.clear();
}

TEST(NomiVari, PaymentsChartsAndProgramDate) {
  EXPECT_FALSE(PagamentoConScadenze(300));
  EXPECT_FALSE(PagamentoConScadenze(400));
  EXPECT_TRUE(PagamentoConScadenze(0));
  EXPECT_TRUE(PagamentoConScadenze(301));
  EXPECT_EQ(CodiceEtichetteGrafico(false, false, false), 0);
  EXPECT_EQ(CodiceEtichetteGrafico(true, false, true), 5);
  // The second flag is worth 2, the difference between 7 here and 5 above.
  EXPECT_EQ(CodiceEtichetteGrafico(true, true, true), 7);

  QString data;
  DataProgramma(data);
  // The expected date is read from the running executable, so it follows each rebuild.
  const QDate attesa = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
  if (attesa != QDate(2023, 5, 2)) {
    EXPECT_EQ(data, FormattaData(attesa.day(), attesa.month(), attesa.year()));
  }
}

TEST(NomiVari, NetworkColoursReachTheMainWindowHeader) {
  QMainWindow principale;
  // The call below takes no arguments, so the window and its child carry the object names under
  // which it finds them.
  principale.setObjectName(QStringLiteral("Form1"));
  auto* sfumatura = new QWidget(&principale);
  sfumatura->setObjectName(QStringLiteral("JvGradient1"));
  ColoreGradChiaro = ColoreRGB(10, 20, 30);
  ColoreGradScuro = ColoreRGB(40, 50, 60);
  ColoriFinestreRete();
  const QGradient* g = sfumatura->palette().brush(QPalette::Window).gradient();
  // gradient() returns null for a brush that is not a gradient, so the test must stop here before
  // using the pointer.
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->stops().size(), 2);
  EXPECT_EQ(g->stops()[0].second, QColor(10, 20, 30));
  EXPECT_EQ(g->stops()[1].second, QColor(40, 50, 60));
}

}  // namespace
}  // namespace qo
