#include "shell/main_window_commands.h"

#include "admin/archive_check.h"
#include "admin/menu_commands.h"
#include "admin/program_updates.h"
#include "admin/system_settings_window.h"
#include "admin/user_data_window.h"
#include "cashjournal/active_account.h"
#include "cashjournal/menu_commands.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/dates/reference_date_window.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/login.h"
#include "foundation/windows/menu_commands.h"
#include "receivables/due_date_register.h"
#include "registry/services/registry_services.h"
#include "shell/company_switch.h"
#include "shell/first_showing.h"
#include "shell/main_window.h"
#include "shell/main_window_layout.h"
#include "shell/menu_visibility.h"
#include "shell/program_data.h"

#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QTabWidget>

#include <functional>

namespace qo {

namespace {

bool Attiva(const TForm1& f, const QString& nome) {
  const QAction* a = f.Voce(nome);
  return a && a->isEnabled();
}

// Opens the card of the active account for MeseContoAttivo / AnnoContoAttivo.
void VisualizzaSchedaMensile(const QString& voce) {
  EseguiComandoPrimaNota(voce);
}

void ApriSchedaMese(const QString& voce, int mesi) {
  MeseSpostato(mesi, MeseContoAttivo, AnnoContoAttivo);
  VisualizzaSchedaMensile(voce);
}

void ComboBox1Change() {
  if (!Form1 || !Form1->ComboBox1) return;
  ImpostaContoAttivo(Form1->ComboBox1->currentText());
  AbilitaComandiMese();
}

// Makes the account behind a quick button active; with "Aprire anche la scheda" also
// opens the card of the working month.
void AttivaContoRapido(const QString& voce) {
  EseguiComandoPrimaNota(voce);  // the description of the quick account, made active
  MostraContoAttivo(DesContoAttivo);
  AbilitaComandiMese();
  if (AprireAncheScheda) ApriSchedaMese(QStringLiteral("Meseatt1"), 0);
}

void Mettiinpausa1Click(TForm1& f) {
  AbilitaMenuPrincipali(false);
  if (LoginConArchivi(true))
    AbilitaMenuPrincipali(true);
  else
    f.close();
  AbilitaComandiAnagrafica();
}

void DatiSistema1Click() {
  SalvaSpunteMenu();
  ApriDatiSistema(0);
  AggiornaTestiStato();
  AggiornaPannelliPrincipali();
  AggiornaNomiMenu();
  if (ImpostaVisibilitaAree(false)) return;
  AbilitaMenuArchivi();
  EseguiComandoAmministrazione(QStringLiteral("DatiSistema1"));  // the daily backup timer
  AggiornaContoAttivo();
  DisponiIntestazioniBarre();
  AggiornaTestiStato();
  AggiornaColoriPrincipale();
}

using Gestore = std::function<void(TForm1&, const QString&)>;

const QHash<QString, Gestore>& Gestori() {
  static const QHash<QString, Gestore> gestori = {
      {"EscisenzaBackup1Click", [](TForm1& f, const QString&) { f.EscisenzaBackup1Click(); }},
      {"Vendita1vClick", [](TForm1& f, const QString&) { f.Vendita1vClick(); }},
      {"CambioAnnoContabile1Click", [](TForm1&, const QString&) { DatadiDefault1Click(); }},
      {"DatadiDefault1Click", [](TForm1&, const QString&) { DatadiDefault1Click(); }},
      {"Mettiinpausa1Click", [](TForm1& f, const QString&) { Mettiinpausa1Click(f); }},
      {"DatiSistema1Click", [](TForm1&, const QString&) { DatiSistema1Click(); }},
      {"SelezionaAzienda1Click", [](TForm1&, const QString&) { CambiaAzienda(false); }},
      {"ControlloAccessi1Click",
       [](TForm1& f, const QString& nome) {
         EseguiComandoFondamenta(nome);
         if (QAction* a = f.Voce(QStringLiteral("Mettiinpausa1")))
           a->setVisible(GestioneUtentiAttiva);
       }},
      {"ControlloDatiAnagrafica1Click",
       [](TForm1&, const QString&) {
         if (!ControllaSoloServer()) ControlloIntegritaArchivi(1);
       }},
      {"VerificasecisonoAggiornamenti1Click",
       [](TForm1& f, const QString&) {
         if (ControllaAggiornamenti(0)) f.EseguiComando(QStringLiteral("Aggiornamentionline1"));
       }},
      {"DatiUtente1Click", [](TForm1&, const QString&) { ApriFinestraDatiUtente(0, 0); }},
      {"ConfigurazioneInizialedelProgramma1Click",
       [](TForm1&, const QString&) {
         if (Conferma(QStringLiteral("Attenzione! Confermi una nuova configurazione iniziale del "
                                     "programma con la cancellazione di eventuali dati già "
                                     "inseriti")))
           ApriFinestraDatiUtente(1, 0);
       }},
      {"Modifica6Click", [](TForm1&, const QString&) { ApriScadenzario(0, 0, 0); }},
      {"Visualizza6Click", [](TForm1&, const QString&) { ApriScadenzario(1, 0, 0); }},
      {"ScadOdierne1Click", [](TForm1&, const QString&) { ApriScadenzario(1, 0, 1); }},
      {"ScadSettimana1Click", [](TForm1&, const QString&) { ApriScadenzario(1, 0, 2); }},
      {"ScMese1Click", [](TForm1&, const QString&) { ApriScadenzario(1, 0, 3); }},
      {"Scadenze2Click", [](TForm1&, const QString&) { ApriScadenzario(1, 0, 5); }},
      {"Cancella4Click", [](TForm1&, const QString&) { ApriScadenzario(1, 1, 0); }},
      // The cash journal: active account and month cards.
      {"ScegliConto1Click",
       [](TForm1&, const QString& nome) {
         EseguiComandoPrimaNota(nome);  // the account choice
         MostraContoAttivo(DesContoAttivo);
         AbilitaComandiMese();
       }},
      {"ApriScheda1Click",
       [](TForm1&, const QString& nome) {
         if (!EseguiComandoPrimaNota(nome)) return;  // month and year chosen by the user
         AggiornaContoAttivo();
         VisualizzaSchedaMensile(nome);
         AbilitaComandiMese();
       }},
      {"Meseatt1Click",
       [](TForm1& f, const QString& nome) {
         if (Attiva(f, QStringLiteral("Meseatt1"))) ApriSchedaMese(nome, 0);
       }},
      {"Meseprec1Click",
       [](TForm1& f, const QString& nome) {
         if (Attiva(f, QStringLiteral("Meseprec1"))) ApriSchedaMese(nome, -1);
       }},
      {"s011Click",
       [](TForm1& f, const QString& nome) {
         const QAction* a = f.Voce(nome);
         if (a) ApriSchedaMese(nome, a->data().toInt());
       }},
      {"PN011Click",
       [](TForm1& f, const QString& nome) {
         const QAction* a = f.Voce(nome);
         if (a) ApriSchedaMese(nome, -(a->data().toInt() + 1));
       }},
      {"ToolButton130Click", [](TForm1&, const QString& nome) { AttivaContoRapido(nome); }},
      {"ToolButton134Click", [](TForm1&, const QString& nome) { AttivaContoRapido(nome); }},
      {"ComboBox1Click", [](TForm1&, const QString&) { ComboBox1Change(); }},
      {"RegMultipla1Click",
       [](TForm1&, const QString& nome) {
         EseguiComandoPrimaNota(nome);
         ComboBox1Change();
       }},
      {"SaldiMensili1Click",
       [](TForm1&, const QString& nome) {
         EseguiComandoPrimaNota(nome);
         AggiornaContoAttivo();
       }},
      {"Conti1Click",
       [](TForm1&, const QString& nome) {
         if (!EseguiComandoPrimaNota(nome)) return;  // the accounts did not change
         AggiornaComboConti();
         MostraContoAttivo(DesContoAttivo);
       }},
      {"Donazione1Click", [](TForm1&, const QString& nome) { EseguiComandoAmministrazione(nome); }},
  };
  return gestori;
}

}  // namespace

bool EseguiGestoreFinestra(TForm1& finestra, const QString& gestore, const QString& nome) {
  const auto it = Gestori().constFind(gestore);
  if (it == Gestori().constEnd()) return false;
  it.value()(finestra, nome);
  return true;
}

bool GestoreDellaFinestra(const QString& gestore) {
  return Gestori().contains(gestore);
}

void MeseSpostato(int mesi, int& mese, int& anno) {
  mese = MeseLavoro;
  anno = AnnoLavoro;
  for (int i = 0; i < mesi; ++i) MeseSuccessivo(mese, anno);
  for (int i = 0; i > mesi; --i) MesePrecedente(mese, anno);
}

void MostraPagina(QWidget* pagina) {
  if (!Form1 || !pagina) return;
  const QString nome = pagina->objectName();
  if (nome == QLatin1String("TabSheet1") || nome == QLatin1String("TabSheet2")) {
    DisponiIntestazioniBarre();
    ImpostaVisibilitaAree(false);
  } else if (nome == QLatin1String("TabSheet6")) {
    DisponiIntestazioniBarre();
    if (ModoRete) AggiornaComboConti();
    AggiornaContoAttivo();
    if (Form1->ComboBox1) ImpostaContoAttivo(Form1->ComboBox1->currentText());
    AbilitaComandiMese();
    ControllaCodiceUtente();
  } else if (nome != QLatin1String("TabSheet_App")) {
    ControllaCodiceUtente();
    DisponiIntestazioniBarre();
  }
}

void AggiornaDopoComando() {
  AggiornaNomiMenu();
  AggiornaContoEMesi();
  AggiornaPannelliPrincipali();
}

void AggiornaContoEMesi() {
  AggiornaContoAttivo();
  ImpostaCaptionMesi();
}

void MostraContoAttivo(const QString& descrizione) {
  if (!Form1) return;
  if (QComboBox* combo = Form1->ComboBox1) {
    const int indice = combo->findText(descrizione);
    if (indice >= 0) combo->setCurrentIndex(indice);
  }
  if (QAction* a = Form1->Voce(QStringLiteral("N11"))) a->setText(AbbreviaTesto(descrizione, 21));
}

void AggiornaContoAttivo() {
  MostraContoAttivo(DesContoAttivo);
}

void AggiornaComboConti() {
  if (Form1 && Form1->ComboBox1) CaricaComboConti(Form1->ComboBox1, false);
}

void DatadiDefault1Click() {
  if (!SceltaDataRiferimento()) return;
  ImpostaDataLavoro();
  AggiornaPannelliPrincipali();
  AnnoAttivo = AnnoLavoro;
  AnnoDocAttivo = AnnoLavoro;
  ImpostaCaptionMesi();
}

bool LoginConArchivi(bool pausa) {
  const bool entrato = LoginUtente(pausa);
  AggiornaArchiviDopoLogin(entrato);
  return entrato;
}

}  // namespace qo
