#pragma once

// Shared fixture of the users, users-file and login tests: a clean users state, fixed clocks
// and a scripted person at the login dialog.

#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/access_log.h"
#include "foundation/users/login.h"
#include "foundation/users/login_window.h"
#include "foundation/users/users.h"
#include "foundation/users/users_file.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QLineEdit>

#include <deque>

namespace qo::test {

// What the person does at one showing of the login dialog.
struct Tentativo {
  QString nome = {};
  QString password = {};
  bool amministratore = false;
  bool ricordati = false;
  bool annulla = false;
};

class UtentiTest : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    for (int n = 0; n <= NumeroUtenti; ++n) TabellaUtenti[n] = RecUtente();
    TabellaUtenti[0].Attivo = false;
    GestioneUtentiAttiva = false;
    GestioneUtentiCondivisaOk = false;
    EscludiControlloPcOk = false;
    DocumentiClientiBloccatiOk = false;
    NoPasswordCambioAziendaOk = false;
    AccessoAmministratoreOk = false;
    PasswordAmministratore = PasswordAmministratorePredefinita;
    FileUtentiDanneggiato = false;
    NumUtenteAttivo = 0;
    NomeUtenteAttivo.clear();
    NomeUtenteRicordato.clear();
    RicordaUtenteOk = false;
    InizioSessione = -1;
    ControlloCostiArticoli = 0;
    ModoRete = false;
    NumPostazione = 1;
    NumPostazioni = 1;
    NomeAzienda.clear();
    PrefissoFinestre = QStringLiteral("Q - ");
    DataPcOk = true;
    DataRiferimento = 0;
    adesso_ = QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0));
    ImpostaOrologioPc([this] { return adesso_; });
    ImpostaOrologioLog([this] { return adesso_; });
    // Every message comes 5 seconds after the previous one, so the same error shown twice
    // in a row is not held back by the 3-second rule.
    orologioMessaggi_ = adesso_;
    ImpostaOrologioMessaggi([this] { return orologioMessaggi_ = orologioMessaggi_.addSecs(5); });
    // Not every test shows the login dialog.
    auto facoltativo = porta().Facoltativo();
    porta().gestori[QStringLiteral("TFormPassWord")] = [this](QDialog& d) { Rispondi(d); };
  }

  void TearDown() override {
    ImpostaOrologioPc({});
    ImpostaOrologioLog({});
    ImpostaOrologioMessaggi({});
    AmbienteTest::TearDown();
  }

  void ImpostaUtente(int n, const QString& nome, const QString& password,
                     const QString& diritti = QString(), const QString& parziali = QString(),
                     bool attivo = true) {
    TabellaUtenti[n].Nome = nome;
    TabellaUtenti[n].Password = password;
    TabellaUtenti[n].Diritti = diritti;
    TabellaUtenti[n].AccessiParziali = parziali;
    TabellaUtenti[n].Attivo = attivo;
  }

  // User management on and user n logged in.
  void Accedi(int n) {
    GestioneUtentiAttiva = true;
    NumUtenteAttivo = n;
    NomeUtenteAttivo = TabellaUtenti[n].Nome;
  }

  // The scripted person: takes the next attempt; with none left, cancels (and fails).
  void Rispondi(QDialog& d) {
    ++aperture;
    nomiProposti << Controllo<QLineEdit>(d, QStringLiteral("Edit1"))->text();
    if (tentativi.empty()) {
      ADD_FAILURE() << "finestra di accesso senza tentativo preparato";
      d.reject();
      return;
    }
    const Tentativo t = tentativi.front();
    tentativi.pop_front();
    if (t.annulla) {
      Clicca(d, QStringLiteral("BitBtn2"));
      return;
    }
    auto* amministratore = Controllo<QCheckBox>(d, QStringLiteral("CheckBox1"));
    if (amministratore->isChecked() != t.amministratore) amministratore->click();
    Controllo<QCheckBox>(d, QStringLiteral("CheckBox2"))->setChecked(t.ricordati);
    if (!t.amministratore) Scrivi(d, QStringLiteral("Edit1"), t.nome);
    Scrivi(d, QStringLiteral("Edit2"), t.password);
    Clicca(d, QStringLiteral("BitBtn1"));
  }

  QStringList RigheLogAccessi() {
    QStringList righe;
    platform::LeggiRigheTesto(PercorsoLogAccessi(), righe);
    platform::LeggiRisultatoIO();
    return righe;
  }

  QDateTime adesso_;
  QDateTime orologioMessaggi_;
  std::deque<Tentativo> tentativi;
  int aperture = 0;
  QStringList nomiProposti;
};

}  // namespace qo::test
