/*
 * Tests the login from two sides: the password dialog itself, driven through a handler stored
 * under its form name, and LoginUtente around it, fed with scripted attempts. The dialog tests act
 * on the widgets, then read back the two strings passed in and the global flags. The login tests
 * queue the attempts, run the login and compare messages, proposed names, active user and access
 * log. Users, switches and log are shared state, so the users file must be saved before a login
 * that depends on it, since the login reads it again.
 */
#include "foundation/windows/captions_and_labels.h"
#include "support/users_fixture.h"

#include <QLabel>
#include <QPushButton>

namespace qo {
namespace {

using test::Controllo;
using test::Tentativo;

class LoginTest : public test::UtentiTest {
 protected:
  // The users file of the tests: MARIO/PW active, LUCA/LP inactive, ULTIMO/X in row 100.
  void PreparaFileUtenti() {
    // The rights hold 26 letters, one for each module; L grants both reading and changing.
    ImpostaUtente(1, QStringLiteral("MARIO"), QStringLiteral("PW"),
                  QStringLiteral("LLLLLLLLLLLLLLLLLLLLLLLLLL"));
    // The final false makes LUCA inactive, so that even his correct password has to be refused.
    ImpostaUtente(2, QStringLiteral("LUCA"), QStringLiteral("LP"), QString(), QString(), false);
    ImpostaUtente(100, QStringLiteral("ULTIMO"), QStringLiteral("X"),
                  QStringLiteral("LLLLLLLLLLLLLLLLLLLLLLLLLL"));
    // Set before the save because this switch is stored in the file with the users.
    GestioneUtentiAttiva = true;
    // A fatal assertion in a helper ends just the helper: after a failed save the calling test
    // still goes on.
    ASSERT_TRUE(SalvaUtenti());
  }

  // Cuts a log line at its separators, counting from 0. One blank on each side belongs to the
  // separator, so "Inizio:   | P.1" leaves "Inizio:  " with two blanks as field 3. A field that is
  // missing reads as an empty string instead of failing.
  static QString Campo(const QString& riga, int n) {
    return riga.split(QStringLiteral(" | ")).value(n);
  }

  // DataProgramma fills its argument; this wrapper returns the text so that it can stand inside an
  // expected log line.
  QString DataProgrammaTesto() {
    QString data;
    DataProgramma(data);
    return data;
  }
};

// The handler checks the window as it opens, ticks and unticks the administrator box, then
// confirms. The assertions after the call check what the dialog handed back.
TEST_F(LoginTest, LaFinestraDiAccesso) {
  // Network mode with station 3 of 5 is what gives the label "Ut 3-5".
  ModoRete = true;
  NumPostazione = 3;
  NumPostazioni = 5;
  // This name has 69 characters, more than the 63 the label may show after its prefix, so the
  // length check below proves that it is cut.
  NomeAzienda =
      QStringLiteral("Studio Associato Bianchi Rossi Verdi e Neri di Milano e provincia srl");
  RicordaUtenteOk = true;
  // The handler has to be in place before ChiediPasswordUtente is called, because the dialog is
  // worked on during that call.
  porta().gestori[QStringLiteral("TFormPassWord")] = [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Q - Controllo"));
    auto* nome = Controllo<QLineEdit>(d, QStringLiteral("Edit1"));
    auto* password = Controllo<QLineEdit>(d, QStringLiteral("Edit2"));
    auto* amministratore = Controllo<QCheckBox>(d, QStringLiteral("CheckBox1"));
    auto* ricordati = Controllo<QCheckBox>(d, QStringLiteral("CheckBox2"));
    EXPECT_EQ(nome->text(), QStringLiteral("MARIO"));
    EXPECT_TRUE(nome->isEnabled());
    // The caller passes an old password, yet the field must open empty.
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(amministratore->text(), QStringLiteral("Amministratore"));
    EXPECT_FALSE(amministratore->isChecked());
    EXPECT_EQ(ricordati->text(), QStringLiteral("Ricordati"));
    EXPECT_TRUE(ricordati->isChecked());
    EXPECT_EQ(ricordati->toolTip(),
              QStringLiteral("Indica se il Nome Utente deve essere memorizzato e riproposto al "
                             "successivo accesso al programma"));
    EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label_Ut"))->text(), QStringLiteral("Ut 3-5"));
    const QString azienda = Controllo<QLabel>(d, QStringLiteral("Label_Az"))->text();
    EXPECT_TRUE(azienda.startsWith(QStringLiteral("Azienda: Studio Associato")));
    EXPECT_LE(azienda.size(), QStringLiteral("Azienda: ").size() + 63);
    EXPECT_EQ(Controllo<QPushButton>(d, QStringLiteral("BitBtn1"))->text(), QStringLiteral("OK"));
    EXPECT_EQ(Controllo<QPushButton>(d, QStringLiteral("BitBtn2"))->text(),
              QStringLiteral("Annulla"));

    // "Amministratore" fixes the name; unticked, the given name comes back.
    amministratore->click();
    EXPECT_EQ(nome->text(), NomeAmministratore);
    EXPECT_FALSE(nome->isEnabled());
    amministratore->click();
    EXPECT_EQ(nome->text(), QStringLiteral("MARIO"));
    EXPECT_TRUE(nome->isEnabled());

    // Small letters and blanks around; Enter in the password field confirms.
    nome->setText(QStringLiteral("  luca "));
    password->setText(QStringLiteral(" segreto"));
    // The flag starts as true, so a false after the call shows that confirming stores the tick.
    ricordati->setChecked(false);
    emit password->returnPressed();
  };
  QString nome = QStringLiteral("MARIO");
  QString password = QStringLiteral("vecchia");
  // Raised beforehand to show that confirming with the box unticked lowers it.
  AccessoAmministratoreOk = true;
  EXPECT_TRUE(ChiediPasswordUtente(nome, password));
  // "  luca " comes back as LUCA: outer blanks are cut and letters made capital, for the password
  // as well.
  EXPECT_EQ(nome, QStringLiteral("LUCA"));
  EXPECT_EQ(password, QStringLiteral("SEGRETO"));
  EXPECT_FALSE(RicordaUtenteOk);
  EXPECT_FALSE(AccessoAmministratoreOk);
}

// Given the administrator's name, the dialog opens with the box ticked and the name locked.
// Cancelling keeps the caller's name but empties the password and lowers the administrator flag.
TEST_F(LoginTest, FinestraPerLAmministratoreEdAnnullamento) {
  RicordaUtenteOk = true;
  porta().gestori[QStringLiteral("TFormPassWord")] = [](QDialog& d) {
    auto* nome = Controllo<QLineEdit>(d, QStringLiteral("Edit1"));
    EXPECT_TRUE(Controllo<QCheckBox>(d, QStringLiteral("CheckBox1"))->isChecked());
    EXPECT_EQ(nome->text(), NomeAmministratore);
    EXPECT_FALSE(nome->isEnabled());
    // This test sets neither network mode nor a company name, and both labels stay empty.
    EXPECT_TRUE(Controllo<QLabel>(d, QStringLiteral("Label_Ut"))->text().isEmpty());
    EXPECT_TRUE(Controllo<QLabel>(d, QStringLiteral("Label_Az"))->text().isEmpty());
    // Unticked, the administrator's name does not stay in the field.
    Controllo<QCheckBox>(d, QStringLiteral("CheckBox1"))->click();
    EXPECT_TRUE(nome->text().isEmpty());
    // Changed just before cancelling: the remember flag must still be true afterwards, since a
    // cancelled dialog stores no tick.
    Controllo<QCheckBox>(d, QStringLiteral("CheckBox2"))->setChecked(false);
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  QString nome = NomeAmministratore;
  QString password = QStringLiteral("x");
  AccessoAmministratoreOk = true;
  EXPECT_FALSE(ChiediPasswordUtente(nome, password));
  EXPECT_EQ(nome, NomeAmministratore);
  EXPECT_TRUE(password.isEmpty());
  EXPECT_FALSE(AccessoAmministratoreOk);
  EXPECT_TRUE(RicordaUtenteOk);
}

// With user management off, the login succeeds without a dialog but still writes its start line,
// with the station in place of the user.
TEST_F(LoginTest, SenzaGestioneUtentiNessunaFinestraEUnaRigaDiInizio) {
  NumPostazione = 1;
  EXPECT_TRUE(LoginUtente(false));
  EXPECT_EQ(aperture, 0);
  const QStringList righe = RigheLogAccessi();
  ASSERT_EQ(righe.size(), 1);
  // The fields are date, time, station tag, kind of entry, user, product, version and program
  // date. The next one, for the elapsed time, is empty because the session has just begun.
  EXPECT_EQ(righe[0], QStringLiteral("15/03/2024 | 10:00:00 |  [1]  | Inizio:   | P.1 | ") +
                          NomeProdotto + QStringLiteral(" | ") + VersioneProdotto +
                          QStringLiteral(" | -") + DataProgrammaTesto() + QStringLiteral(" |  | "));
  EXPECT_GT(InizioSessione, 0);

  // A pause with management off asks nothing and writes nothing.
  EXPECT_TRUE(LoginUtente(true));
  EXPECT_EQ(RigheLogAccessi().size(), 1);
}

// Four attempts meet four outcomes in turn: unknown name, wrong password, inactive user with the
// right password, and success. Each refusal leads to a new dialog.
TEST_F(LoginTest, TentativiSbagliatiPoiAccesso) {
  PreparaFileUtenti();
  tentativi = {
      Tentativo{.nome = QStringLiteral("nessuno"), .password = QStringLiteral("pw")},
      Tentativo{.nome = QStringLiteral("mario"), .password = QStringLiteral("xx")},
      Tentativo{.nome = QStringLiteral("luca"), .password = QStringLiteral("lp")},
      Tentativo{
          .nome = QStringLiteral("mario"), .password = QStringLiteral("pw"), .ricordati = true}};
  EXPECT_TRUE(LoginUtente(false));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList({QStringLiteral("Errore: Nome inesistente"),
                         QStringLiteral("Errore: Password non corretta"),
                         QStringLiteral("Errore: Utente non autorizzato")}));
  // Each attempt starts with the name last typed.
  EXPECT_EQ(nomiProposti, QStringList({QString(), QStringLiteral("NESSUNO"),
                                       QStringLiteral("MARIO"), QStringLiteral("LUCA")}));
  EXPECT_EQ(NumUtenteAttivo, 1);
  EXPECT_EQ(NomeUtenteAttivo, QStringLiteral("MARIO"));
  // The name is remembered because the successful attempt had its tick set.
  EXPECT_EQ(NomeUtenteRicordato, QStringLiteral("MARIO"));
  QStringList parole, utenti;
  // Failed attempts are logged too, under the name as typed, even when no such user exists.
  for (const QString& riga : RigheLogAccessi()) {
    parole << Campo(riga, 3);
    utenti << Campo(riga, 4);
  }
  EXPECT_EQ(parole, QStringList({QStringLiteral("ERRORE:  "), QStringLiteral("ERRORE:  "),
                                 QStringLiteral("ERRORE:  "), QStringLiteral("Inizio:  ")}));
  EXPECT_EQ(utenti, QStringList({QStringLiteral("NESSUNO"), QStringLiteral("MARIO"),
                                 QStringLiteral("LUCA"), QStringLiteral("MARIO")}));
}

// Elapsed time counts from the first login, not from the pause, and is shown as a time of day.
TEST_F(LoginTest, PausaEFineMostranoIlTempoDallaPrimaEntrata) {
  PreparaFileUtenti();
  tentativi = {Tentativo{.nome = QStringLiteral("mario"), .password = QStringLiteral("pw")}};
  ASSERT_TRUE(LoginUtente(false));
  // 90 * 60 + 15 seconds, the 01:30:15 expected in the pause line.
  adesso_ = adesso_.addSecs(90 * 60 + 15);
  // The first login did not ask to be remembered, so flag and name are set by hand for the pause
  // dialog to propose.
  RicordaUtenteOk = true;
  NomeUtenteRicordato = QStringLiteral("MARIO");
  tentativi = {Tentativo{
      .nome = QStringLiteral("mario"), .password = QStringLiteral("pw"), .ricordati = true}};
  ASSERT_TRUE(LoginUtente(true));
  EXPECT_EQ(nomiProposti.last(), QStringLiteral("MARIO"));  // the remembered name
  // A whole day later the elapsed time keeps only the time of day.
  adesso_ = adesso_.addDays(1).addSecs(60);
  // The clock is now 25:31:15 past the first login; without the whole day that leaves 01:31:15.
  // Counting from the pause would give 00:01:00.
  ScriviLogAccessi(AccessoFine, TagPostazione());
  const QStringList righe = RigheLogAccessi();
  ASSERT_EQ(righe.size(), 3);
  EXPECT_EQ(Campo(righe[0], 8), QString());
  EXPECT_EQ(Campo(righe[1], 3), QStringLiteral("Pausa:   "));
  EXPECT_EQ(Campo(righe[1], 8), QStringLiteral("01:30:15"));
  EXPECT_EQ(Campo(righe[2], 0), QStringLiteral("16/03/2024"));
  EXPECT_EQ(Campo(righe[2], 3), QStringLiteral("Fine:    "));
  EXPECT_EQ(Campo(righe[2], 4), QStringLiteral("MARIO"));
  EXPECT_EQ(Campo(righe[2], 8), QStringLiteral("01:31:15"));
  EXPECT_TRUE(righe[2].endsWith(QStringLiteral("01:31:15 | ")));
}

// The fifth wrong password ends the login, with one log line for each attempt. A cancelled dialog
// ends it at once and adds no line.
TEST_F(LoginTest, CinqueTentativiFallitiOAnnullatoChiudono) {
  PreparaFileUtenti();
  for (int i = 0; i < 5; ++i)
    tentativi.push_back(
        Tentativo{.nome = QStringLiteral("mario"), .password = QStringLiteral("no")});
  EXPECT_FALSE(LoginUtente(false));
  EXPECT_EQ(aperture, 5);
  EXPECT_EQ(RigheLogAccessi().size(), 5);
  EXPECT_EQ(NumUtenteAttivo, 0);

  // Only the dialog counter starts again; the log keeps its five lines, which is why the last
  // check still expects 5.
  aperture = 0;
  tentativi = {Tentativo{.annulla = true}};
  EXPECT_FALSE(LoginUtente(false));
  EXPECT_EQ(aperture, 1);
  EXPECT_EQ(RigheLogAccessi().size(), 5);
}

TEST_F(LoginTest, UnNomeSconosciutoNonEntraComeUtente100) {
  PreparaFileUtenti();
  // The password is the one of row 100 on purpose: if an unknown name fell through to the last
  // row, this attempt would get in.
  tentativi = {Tentativo{.nome = QStringLiteral("nessuno"), .password = QStringLiteral("x")},
               Tentativo{.annulla = true}};
  EXPECT_FALSE(LoginUtente(false));
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("Errore: Nome inesistente")});
  EXPECT_EQ(NumUtenteAttivo, 0);
  // The user of row 100 logs in under his own name.
  tentativi = {Tentativo{.nome = QStringLiteral("ultimo"), .password = QStringLiteral("x")}};
  EXPECT_TRUE(LoginUtente(false));
  EXPECT_EQ(NumUtenteAttivo, 100);
}

TEST_F(LoginTest, AmministratoreConLaSuaPassword) {
  PreparaFileUtenti();
  // No name is typed, since the box supplies it; the password in small letters is accepted because
  // it is made capital first.
  tentativi = {Tentativo{.password = QStringLiteral("plut ras"), .amministratore = true}};
  EXPECT_TRUE(LoginUtente(false));
  EXPECT_EQ(NumUtenteAttivo, NumUtenteAmministratore);
  EXPECT_EQ(NomeUtenteAttivo, NomeAmministratore);
  EXPECT_TRUE(AccessoAmministratoreOk);
  EXPECT_TRUE(ControllaAccesso(17, true, true));
}

// The login meets the damage when it reads the file, and from then on refuses MARIO in spite of
// his correct password.
TEST_F(LoginTest, ConFileDanneggiatoEntraSoloLAmministratore) {
  PreparaFileUtenti();
  QByteArray dati;
  ASSERT_TRUE(platform::LeggiFileIntero(PercorsoFileUtenti(), dati));
  ASSERT_TRUE(platform::SalvaFileIntero(PercorsoFileUtenti(), dati.left(dati.size() / 2)));
  // Switched off in memory, so that asking for a password at all proves the damaged file turned
  // the controls on.
  GestioneUtentiAttiva = false;
  tentativi = {Tentativo{.nome = QStringLiteral("mario"), .password = QStringLiteral("pw")},
               Tentativo{.password = QStringLiteral("plut ras"), .amministratore = true}};
  EXPECT_TRUE(LoginUtente(false));
  EXPECT_EQ(aperture, 2);
  EXPECT_EQ(NumUtenteAttivo, NumUtenteAmministratore);
  const QStringList testi = porta().testiMostrati();
  // The first message comes from reading the file, the second from refusing MARIO.
  ASSERT_EQ(testi.size(), 2);
  EXPECT_TRUE(testi[0].contains(QStringLiteral("danneggiato")));
  EXPECT_TRUE(testi[1].contains(QStringLiteral("solo l'Amministratore")));
}

}  // namespace
}  // namespace qo
