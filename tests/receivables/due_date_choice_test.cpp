// The choice of a due-date book with its filter, deletion by filter and the automatic views
// (today, week, month, start-up reminder), on small books whose expected results were worked
// out by hand from a working date of 10 March 2024.

#include "receivables/due_date_choice.h"
#include "receivables/due_date_choice_window.h"
#include "receivables/due_date_register.h"
#include "receivables/due_date_window.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/radio_group.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

RecGSCA Scad(int g, int m, const char* annotz, const char* tipo = "", bool pagata = false,
             const char* note = "") {
  RecGSCA s;
  s.SG = uint16_t(g);
  s.SM = uint16_t(m);
  s.SA = 2024;
  s.Rd = CodificaData31(g, m, 2024);
  s.Annotz = QString::fromUtf8(annotz);
  s.IMPORTO = 10;
  s.TIPOSC = QString::fromUtf8(tipo);
  s.Pagato = pagata ? QLatin1Char('P') : QLatin1Char(' ');
  s.NotePag = QString::fromUtf8(note);
  return s;
}

int K(int g, int m) {
  return CodificaData31(g, m, 2024);
}

TEST(ScadenzaCorrisponde, CondizioniDelFiltro) {
  const RecGSCA annuale = Scad(5, 3, "Canone Rossi", "ANNUALE");
  const RecGSCA senzaTipo = Scad(12, 3, "Fatt. 7 Bianchi", "", true, "RiBa Banca Verdi");
  struct Caso {
    const char* nome;
    FiltroScadenze f;
    bool annuale, senzaTipo;
  };
  auto filtro = [](auto imposta) {
    FiltroScadenze f;
    imposta(f);
    return f;
  };
  const Caso casi[] = {
      {"tutte", {}, true, true},
      {"da 6/3", filtro([](auto& f) {
         f.date = FiltroScadenze::DaData;
         f.da = K(6, 3);
       }),
       false, true},
      {"da 1/3 a 10/3", filtro([](auto& f) {
         f.date = FiltroScadenze::DaData;
         f.da = K(1, 3);
         f.a = K(10, 3);
       }),
       true, false},
      {"fino al 5/3", filtro([](auto& f) {
         f.date = FiltroScadenze::FinoAData;
         f.fino = K(5, 3);
       }),
       true, false},
      {"pagate", filtro([](auto& f) { f.pagate = 1; }), false, true},
      {"non pagate", filtro([](auto& f) { f.pagate = 2; }), true, false},
      {"tipo ANNUALE", filtro([](auto& f) {
         f.tipo = true;
         f.testoTipo = "ANNUALE";
       }),
       true, false},
      {"tipo diverso da ANNUALE, anche vuoto", filtro([](auto& f) {
         f.tipo = true;
         f.testoTipo = "ANNUALE";
         f.diverso = true;
       }),
       false, true},
      {"tipo con un blank finale: nessuno", filtro([](auto& f) {
         f.tipo = true;
         f.testoTipo = "ANNUALE ";
       }),
       false, false},
      {"frase nell'annotazione", filtro([](auto& f) {
         f.frase = true;
         f.testoFrase = " rossi ";
       }),
       true, false},
      {"frase nelle note di pagamento", filtro([](auto& f) {
         f.frase = true;
         f.testoFrase = "BANCA VERDI";
       }),
       false, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(ScadenzaCorrisponde(annuale, c.f), c.annuale);
    EXPECT_EQ(ScadenzaCorrisponde(senzaTipo, c.f), c.senzaTipo);
  }
}

class SceltaScadenzarioTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirArchivi);
    ConversioneDescrizioni = 1;
    AnnoLavoro = 2024;
    MeseLavoro = 3;
    GiornoLavoro = 10;
    RicercaInSuccessioneOk = false;
    CodS clienti{1, 10, 5, 0, true, QStringLiteral("Clienti")};
    CodS fornitori{2, 0, 0, 0, true, QStringLiteral("Fornitori")};
    CodS privato{3, 0, 0, 3, true, QStringLiteral("Agenda di Luca")};
    ElencoScadenzari = {clienti, fornitori, privato};
    ASSERT_TRUE(SalvaScadenzari());
    Scrivi(1, {Scad(4, 3, "Fatt. 1 Rossi"), Scad(5, 3, "Fatt. 2 Rossi", "", true),
               Scad(20, 3, "Fatt. 3 Rossi"), Scad(21, 3, "Fatt. 4 Bianchi"),
               Scad(11, 3, "Fatt. 5 Rossi")});
    Scrivi(2, {Scad(10, 3, "Luce"), Scad(16, 3, "Gas"), Scad(17, 3, "Affitto"),
               Scad(9, 4, "Telefono"), Scad(10, 4, "Acqua")});
    Scrivi(3, {Scad(10, 3, "Dentista")});
    ImpostaScadenzarioCorrente(clienti);
  }
  void Scrivi(int libro, const QList<RecGSCA>& scadenze) {
    ImpostaScadenzario(libro);
    ElencoScadenze = scadenze;
    ASSERT_TRUE(SalvaScadenze());
  }
  QStringList Annotazioni(int libro) {
    ImpostaScadenzario(libro);
    EXPECT_TRUE(CaricaScadenze());
    QStringList a;
    for (const RecGSCA& s : std::as_const(ElencoScadenze)) a.append(s.Annotz);
    return a;
  }
  // Every reminder window shown: its book and the due dates it shows.
  QStringList finestre;
  void RegistraFinestre(bool avanti = true) {
    porta().gestori[QStringLiteral("TFormScaden")] = [this, avanti](QDialog& f) {
      QStringList mostrate;
      for (const RecGSCA& s : std::as_const(ElencoScadenze))
        if (!s.Nascondi3) mostrate.append(s.Annotz);
      finestre.append(DescrScadenzarioCorrente + QStringLiteral(": ") + mostrate.join(", "));
      test::Clicca(f, avanti ? QStringLiteral("BitBtn2") : QStringLiteral("BitBtn1"));
    };
  }
};

TEST_F(SceltaScadenzarioTest, IntervalliDelleEsecuzioniAutomatiche) {
  const CodS s{1, 10, 5, 0, true, QStringLiteral("Clienti")};
  const struct {
    int tipo, da, a;
  } casi[] = {{1, K(10, 3), K(10, 3)},
              {2, K(10, 3), K(16, 3)},
              {3, K(10, 3), K(9, 4)},
              {4, K(5, 3), K(20, 3)},
              {5, K(5, 3), K(20, 3)}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.tipo);
    int da = 0, a = 0;
    IntervalloAutomatico(c.tipo, s, da, a);
    EXPECT_EQ(da, c.da);
    EXPECT_EQ(a, c.a);
  }
}

// Today's run: the customers' book has nothing today and shows no window; the suppliers' book
// shows "Luce", the private book "Dentista". The book of user 3 is left out of the automatic
// runs while user 2 works with access control on (the dialog still lists it).
TEST_F(SceltaScadenzarioTest, OdierneSaltaILibriSenzaScadenzeEQuelliDiAltriUtenti) {
  RegistraFinestre();
  ApriScadenzario(1, 0, 1);
  EXPECT_EQ(finestre, (QStringList{"Fornitori: Luce", "Agenda di Luca: Dentista"}));
  EXPECT_TRUE(porta().testiMostrati().isEmpty());

  CaricaScadenzari();
  const CodS privato = ElencoScadenzari.at(2);
  GestioneUtentiAttiva = true;
  NumUtenteAttivo = 2;
  EXPECT_FALSE(ScadenzarioNellEsecuzione(1, privato));
  EXPECT_TRUE(ScadenzarioNellEsecuzione(1, ElencoScadenzari.at(1)));
  NumUtenteAttivo = 3;
  EXPECT_TRUE(ScadenzarioNellEsecuzione(1, privato));
  GestioneUtentiAttiva = false;
  NumUtenteAttivo = 2;
  EXPECT_TRUE(ScadenzarioNellEsecuzione(1, privato));
}

// The week and the month over every book; "Chiudi" in a window stops the run.
TEST_F(SceltaScadenzarioTest, SettimanaliEMensili) {
  RegistraFinestre();
  ApriScadenzario(1, 0, 2);
  EXPECT_EQ(finestre, (QStringList{"Clienti: Fatt. 5 Rossi", "Fornitori: Luce, Gas",
                                   "Agenda di Luca: Dentista"}));
  finestre.clear();
  RegistraFinestre(false);
  ApriScadenzario(1, 0, 3);
  EXPECT_EQ(finestre, QStringList{"Clienti: Fatt. 5 Rossi, Fatt. 3 Rossi, Fatt. 4 Bianchi"});
}

// The start-up reminder: the customers' book with ggDopo 5 and ggPrima 10 shows its unpaid due
// dates from 5 to 20 March; a book whose reminder is off is skipped; nothing to show is silent.
TEST_F(SceltaScadenzarioTest, AvvisoAllAvvio) {
  CaricaScadenzari();
  ElencoScadenzari[1].AvvisoOk = false;
  ElencoScadenzari[2].AvvisoOk = false;
  ASSERT_TRUE(SalvaScadenzari());
  RegistraFinestre();
  ApriScadenzario(1, 0, 4);
  EXPECT_EQ(finestre, QStringList{"Clienti: Fatt. 5 Rossi, Fatt. 3 Rossi"});
  finestre.clear();
  ElencoScadenzari[0].AvvisoOk = false;
  ASSERT_TRUE(SalvaScadenzari());
  ApriScadenzario(1, 0, 4);
  EXPECT_TRUE(finestre.isEmpty());
  EXPECT_TRUE(porta().testiMostrati().isEmpty());
  // The same with nothing to show outside the start-up says so.
  ApriScadenzario(1, 0, 5);
  EXPECT_TRUE(porta().testiMostrati().join('|').contains(QStringLiteral("Non vi sono scadenze")));
}

// Deleting with a phrase and "non pagate" removes, after the confirmation, only the unpaid due
// dates containing the phrase.
TEST_F(SceltaScadenzarioTest, CancellaConFraseENonPagate) {
  porta().gestori[QStringLiteral("TFormScScad")] = [&](QDialog& f) {
    auto& w = static_cast<TFormScScad&>(f);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Cancella Scadenze"));
    EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("Clienti"));
    test::Scrivi(f, QStringLiteral("Edit2"), QStringLiteral("ROSSI"));
    w.Filtri.pagate->ImpostaItemIndex(2);
    porta().Rispondi(1);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriScadenzario(1, 1, 0);
  EXPECT_TRUE(
      porta().messaggi.back().testo.contains(QStringLiteral("Confermi cancellazione scadenze")));
  EXPECT_EQ(Annotazioni(1), (QStringList{"Fatt. 2 Rossi", "Fatt. 4 Bianchi"}));
}

// A book name that names no book stops the run: it used to go on with the previous book, so a
// deletion could empty the book the person had not chosen.
TEST_F(SceltaScadenzarioTest, ScadenzarioNonDefinitoFermaLaCancellazione) {
  const QByteArray prima = test::LeggiFile(PercorsoFileScadenze());
  porta().gestori[QStringLiteral("TFormScScad")] = [&](QDialog& f) {
    auto& w = static_cast<TFormScScad&>(f);
    w.ComboBox1->setEditText(QStringLiteral("Banca"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriScadenzario(1, 1, 0);
  EXPECT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(
      porta().testiMostrati().join('|').contains(QStringLiteral("Scadenzario non definito")));
  EXPECT_EQ(test::LeggiFile(PercorsoFileScadenze()), prima);
}

// The record editor's way in: the party's name as the phrase on the suppliers' book, unpaid
// only; with successive search on, "OK" offers the choice again and "Chiudi" ends it.
TEST_F(SceltaScadenzarioTest, RicercaInSuccessioneEDaNome) {
  RicercaInSuccessioneOk = true;
  int aperture = 0;
  porta().gestori[QStringLiteral("TFormScScad")] = [&](QDialog& f) {
    auto& w = static_cast<TFormScScad&>(f);
    ++aperture;
    EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("Fornitori"));
    EXPECT_EQ(w.Filtri.testoFrase->text(), QStringLiteral("GAS"));
    test::Clicca(f, aperture == 1 ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2"));
  };
  porta().gestori[QStringLiteral("TFormScaden")] = [&](QDialog& f) {
    QStringList mostrate;
    for (const RecGSCA& s : std::as_const(ElencoScadenze))
      if (!s.Nascondi3) mostrate.append(s.Annotz);
    EXPECT_EQ(mostrate, QStringList{"Gas"});
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriScadenzarioFiltro(0, 0, 0, QStringLiteral("GAS"), 2, 2);
  EXPECT_EQ(aperture, 2);
  EXPECT_EQ(UltimoScadenzario, QStringLiteral("0002"));
}

}  // namespace
}  // namespace qo
