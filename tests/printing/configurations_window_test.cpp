// The saved-configurations window: storing, loading, searching and deleting configurations of
// one kind, driven as a person would through the scripted port.

#include "printing/configurations/configurations_window.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "registry/tables/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;
using test::Scrivi;

// Runs GestioneConfigurazioni against files in a real user data folder. A test first registers a
// handler under "FormScNfil", and queues answers where a question is expected. It then makes the
// call, during which the handler works the dialog's controls by object name. Results are read from
// the returned path, the messages recorded by the port and the files left on disk. The window also
// keeps state in globals, such as the last name and the last search, so the order of calls inside
// a test matters. The last tests call the listing, folder and text functions directly, without a
// dialog.
class ConfigurazioniTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // Names must come back in the letters typed; the table of cleaned names turns this on for the
    // row that needs it.
    NomiMinuscoloOk = false;
    cartella_ = CartellaDatiUtente();
    QDir().mkpath(cartella_);
  }
  // The window tests look only at names, so the content is arbitrary. A failed ASSERT here leaves
  // just this helper, and the calling test goes on.
  void Crea(const QString& nome) {
    QFile f(cartella_ + u'/' + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x\r\n");
  }
  bool Esiste(const QString& nome) const { return QFileInfo::exists(cartella_ + u'/' + nome); }
  // The person types a name and presses the confirm button.
  void Memorizza(const QString& nome) {
    // The name is captured by value because the lambda runs later, when the dialog opens. Calling
    // this again replaces the handler.
    porta().gestori[QStringLiteral("FormScNfil")] = [nome](QDialog& d) {
      Scrivi(d, QStringLiteral("Edit1"), nome);
      Clicca(d, QStringLiteral("BitBtn1"));
    };
  }
  // The true after the empty strings asks for storing; the loading and deleting tests pass false
  // there. The result is the full path, or empty when the person cancels or refuses.
  QString Salva(const QString& tipo = QStringLiteral("~01")) {
    return GestioneConfigurazioni(QString(), QString(), QString(), tipo, QString(), QString(),
                                  QString(), true, false, true);
  }
  // Holds refusals as well as questions, in order, and grows over the whole test, so sizes are
  // checked before another call adds to it.
  QStringList Domande() const {
    QStringList d;
    for (const auto& m : test::Porta().messaggi) d << m.testo;
    return d;
  }
  QString cartella_;
};

TEST_F(ConfigurazioniTest, UnNomeCheEsisteInAltreMaiuscoleChiedeDiRiscrivereLoStessoFile) {
  Crea(QStringLiteral("prova.~01"));
  Memorizza(QStringLiteral("PROVA"));
  // Answer 2 declines the rewrite and 1 confirms it.
  porta().Rispondi(2);
  EXPECT_TRUE(Salva().isEmpty());
  EXPECT_TRUE(NomeFileScelto.isEmpty());
  ASSERT_EQ(Domande().size(), 1);
  EXPECT_EQ(Domande()[0], QStringLiteral("Confermi riscrittura \"PROVA\""));

  Memorizza(QStringLiteral("PROVA"));
  porta().Rispondi(1);
  // The file that exists is the one replaced, not a second one beside it.
  EXPECT_EQ(Salva(), cartella_ + QStringLiteral("/prova.~01"));
}

TEST_F(ConfigurazioniTest, IlNomeVienePulitoPrimaDiChiedereDiRiscrivere) {
  // "Pro.va" is stored as "Prova": the person is asked before that configuration is replaced.
  Crea(QStringLiteral("Prova.~01"));
  // The outer spaces and the dot go, giving "Prova". Looking up the raw text instead would find no
  // file and replace the stored one without asking.
  Memorizza(QStringLiteral(" Pro.va "));
  porta().Rispondi(2);
  EXPECT_TRUE(Salva().isEmpty());
  ASSERT_EQ(Domande().size(), 1);
  EXPECT_EQ(Domande()[0], QStringLiteral("Confermi riscrittura \"Prova\""));
}

TEST_F(ConfigurazioniTest, UnNomeCheSiPulisceInNienteVieneRifiutato) {
  porta().gestori[QStringLiteral("FormScNfil")] = [](QDialog& d) {
    // Each of these four characters is dropped, so the cleaned name is empty.
    Scrivi(d, QStringLiteral("Edit1"), QStringLiteral("àè./"));
    Clicca(d, QStringLiteral("BitBtn1"));
    // Still open: the person cancels.
    EXPECT_FALSE(d.result() == QDialog::Accepted);
    // The refused confirm leaves the dialog open, so the handler has to close it itself.
    Clicca(d, QStringLiteral("BitBtn3"));
  };
  EXPECT_TRUE(Salva().isEmpty());
  ASSERT_EQ(Domande().size(), 1);
  EXPECT_TRUE(Domande()[0].contains(QStringLiteral("Nome non valido")))
      << Domande()[0].toStdString();
  EXPECT_FALSE(Esiste(QStringLiteral(".~01")));
}

TEST_F(ConfigurazioniTest, NomiPulitiEMaiuscoleIniziali) {
  struct Caso {
    const char* nome;
    bool iniziali;
    const char* scritto;
    const char* file;
  };
  // In the first row "à", "." and "/" vanish while the space stays: "Città 1.0/b" becomes "Citt
  // 10b". The second row shows that hyphen, underscore, space and digits survive.
  const Caso casi[] = {
      {"accenti e punti", false, "Città 1.0/b", "Citt 10b.~05"},
      {"trattini e cifre", false, "a-b_c 12", "a-b_c 12.~05"},
      {"maiuscole iniziali", true, "ROSSI MARIO", "Rossi Mario.~05"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    NomiMinuscoloOk = c.iniziali;
    Memorizza(QString::fromUtf8(c.scritto));
    EXPECT_EQ(Salva(QStringLiteral("~05")), cartella_ + u'/' + QString::fromUtf8(c.file));
    EXPECT_EQ(UltimoNomeConfigurazione + QStringLiteral(".~05"), QString::fromUtf8(c.file));
  }
}

TEST_F(ConfigurazioniTest, UnAltroTipoDimenticaLUltimoNomeERicercaResta) {
  Memorizza(QStringLiteral("Primo"));
  EXPECT_FALSE(Salva().isEmpty());
  EXPECT_EQ(UltimoNomeConfigurazione, QStringLiteral("Primo"));
  Crea(QStringLiteral("alfa.~02"));
  Crea(QStringLiteral("beta.~02"));
  Crea(QStringLiteral("gamma.~02"));
  // Set before the window opens: of alfa, beta and gamma only "beta" contains "ta".
  UltimaRicercaConfigurazioni = QStringLiteral("ta");
  porta().gestori[QStringLiteral("FormScNfil")] = [](QDialog& d) {
    EXPECT_TRUE(Controllo<QWidget>(d, QStringLiteral("Button_Ultm"))->isHidden());
    auto* lista = Controllo<QListWidget>(d, QStringLiteral("ListBox1"));
    // The search kept from before filters the list: "beta" only.
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("beta"));
    EXPECT_EQ(Controllo<QTabWidget>(d, QStringLiteral("PageControl1"))->tabText(0),
              QStringLiteral("Elenco (1)"));
    // Emptying the search refills the list at once, and the empty text is what remains remembered
    // even though the dialog is then cancelled.
    Scrivi(d, QStringLiteral("Edit2"), QString());
    EXPECT_EQ(lista->count(), 3);
    Clicca(d, QStringLiteral("BitBtn3"));
  };
  EXPECT_TRUE(GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~02"),
                                     QString(), QString(), QString(), false, false, true)
                  .isEmpty());
  EXPECT_TRUE(UltimoNomeConfigurazione.isEmpty());
  EXPECT_TRUE(UltimaRicercaConfigurazioni.isEmpty());
}

TEST_F(ConfigurazioniTest, UnSoloNomeInCaricamentoESceltoSubito) {
  Crea(QStringLiteral("Unico.~03"));
  // Another kind, which must not count, or there would be two names to choose from.
  Crea(QStringLiteral("Altro.~04"));
  porta().gestori[QStringLiteral("FormScNfil")] = [](QDialog& d) {
    auto* conferma = Controllo<QPushButton>(d, QStringLiteral("BitBtn1"));
    EXPECT_FALSE(conferma->isHidden());
    EXPECT_EQ(conferma->text(), QStringLiteral("Seleziona"));
    EXPECT_TRUE(Controllo<QWidget>(d, QStringLiteral("GroupBox1"))->isHidden());
    // Confirmed without touching the list: the single name is already the chosen one.
    conferma->click();
  };
  EXPECT_EQ(
      GestioneConfigurazioni(QStringLiteral("Titolo"), QString(), QString(), QStringLiteral("~03"),
                             QString(), QString(), QString(), false, false, true),
      cartella_ + QStringLiteral("/Unico.~03"));
}

TEST_F(ConfigurazioniTest, SoloINomiColPrefissoEDelTipoInOgniMaiuscola) {
  for (const char* n : {"F_2024_1.pdf", "f_2024_2.PDF", "O_2024_1.pdf", "F_nota.txt"})
    Crea(QString::fromLatin1(n));
  // The prefix is trimmed to "F" and compared without regard to case, as is the extension.
  // "O_2024_1.pdf" fails on the prefix and "F_nota.txt" on the type.
  const auto voci =
      ElencoConfigurazioni(cartella_, QStringLiteral(" F "), QStringLiteral("pdf"), QString());
  ASSERT_EQ(voci.size(), 2u);
  EXPECT_EQ(voci[0].nome, QStringLiteral("F_2024_1"));
  EXPECT_EQ(voci[1].nome, QStringLiteral("f_2024_2"));
  EXPECT_EQ(voci[1].percorso, cartella_ + QStringLiteral("/f_2024_2.PDF"));
  // With no prefix all three pdf files qualify, and the search text "o_" leaves only "O_2024_1",
  // again in either case.
  EXPECT_EQ(ElencoConfigurazioni(cartella_, QString(), QStringLiteral("pdf"), QStringLiteral("o_"))
                .size(),
            1u);
}

TEST_F(ConfigurazioniTest, CancellazioneConAltreEstensioniERighePrecedenti) {
  for (const char* n : {"a.~07", "a.dat", "a.txt", "b.~07", "b.dat", "c.~07", "d.~07"})
    Crea(QString::fromLatin1(n));
  porta().gestori[QStringLiteral("FormScNfil")] = [](QDialog& d) {
    auto* lista = Controllo<QListWidget>(d, QStringLiteral("ListBox1"));
    auto* precedenti = Controllo<QCheckBox>(d, QStringLiteral("CheckBox2"));
    // The first name selected: only that one can be deleted.
    lista->setCurrentRow(0);
    // Ticked before the first deletion, so "a" goes without a question and the only message left
    // is the one for the block.
    Clicca(d, QStringLiteral("CheckBox1"));  // no question for each deletion
    EXPECT_TRUE(precedenti->isHidden());
    Clicca(d, QStringLiteral("Button_canc"));
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("b"));
    // "c" and every name before it.
    lista->setCurrentRow(1);
    EXPECT_FALSE(precedenti->isHidden());
    precedenti->click();
    EXPECT_EQ(Controllo<QPushButton>(d, QStringLiteral("Button_canc"))->toolTip(),
              QStringLiteral("Cancella la riga evidenziata e tutte le righe che la precedono nella "
                             "lista"));
    Clicca(d, QStringLiteral("Button_canc"));
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("d"));
    Clicca(d, QStringLiteral("BitBtn3"));
  };
  porta().Rispondi(1);
  // "dat|txt" names the companion extensions deleted with each configuration of the same name. "c"
  // has no companions, and their absence does not stop the deletion.
  EXPECT_TRUE(GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~07"),
                                     QString(), QString(), QStringLiteral("dat|txt"), false, false,
                                     true)
                  .isEmpty());
  EXPECT_EQ(Domande(),
            QStringList{QStringLiteral("Confermi la cancellazione dei primi 2 elementi")});
  for (const char* n : {"a.~07", "a.dat", "a.txt", "b.~07", "b.dat", "c.~07"})
    EXPECT_FALSE(Esiste(QString::fromLatin1(n))) << n;
  EXPECT_TRUE(Esiste(QStringLiteral("d.~07")));
}

TEST_F(ConfigurazioniTest, CartellaPredefinitaECondivisa) {
  EXPECT_EQ(CartellaConfigurazioni(QString(), QStringLiteral("~01")), CartellaDatiUtente());
  // Sharing moves kind "~01" to the archives folder, while "pfc" stays in the user's own.
  ConfigurazioniCondiviseOk = true;
  EXPECT_EQ(CartellaConfigurazioni(QString(), QStringLiteral("~01")), DirArchivi);
  EXPECT_EQ(CartellaConfigurazioni(QString(), QStringLiteral("pfc")), CartellaDatiUtente());
}

TEST_F(ConfigurazioniTest, TestoDiUnaRigaScrittoERiletto) {
  const QString file = cartella_ + QStringLiteral("/conto.~28");
  // The outer spaces are trimmed and the tab is removed, not turned into a space, so the round
  // trip gives "401cassa".
  EXPECT_TRUE(ScriviTestoConfig(file, QStringLiteral("  401\tcassa  ")));
  EXPECT_EQ(LeggiTestoConfig(file), QStringLiteral("401cassa"));
  EXPECT_TRUE(LeggiTestoConfig(cartella_ + QStringLiteral("/manca.~28")).isEmpty());
  // The folders in between do not exist and are not created: the write reports false.
  EXPECT_FALSE(
      ScriviTestoConfig(cartella_ + QStringLiteral("/manca/no/conto.~28"), QStringLiteral("x")));
}

}  // namespace
}  // namespace qo
