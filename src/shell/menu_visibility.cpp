/*
 * Collects settings, user rights, open registries and the working month into plain values, passes
 * them to the Calcola functions and applies the record they return to the main window. The choice
 * of what is shown stays in the rules, while this side owns the globals, the access checks and the
 * window. AggiornaNomiMenu chains several narrower refreshes after its own, and AbilitaMenuArchivi
 * ends with the electronic-invoice one. ImpostaVisibilitaAree can instead end in closing the
 * window, so its result must be looked at before going on.
 */
#include "shell/menu_visibility.h"

#include "document_header/current_document.h"
#include "documents/store/document_records.h"
#include "documents/store/menu_names.h"
#include "exchange/edi_formats.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/store_version.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "registry/archive/archive_context.h"
#include "registry/windows/categories.h"
#include "shell/first_showing.h"
#include "shell/main_window.h"
#include "shell/main_window_layout.h"
#include "shell/main_window_menu_state.h"
#include "shell/menu_visibility_rules.h"

#include <QApplication>
#include <QFileInfo>

#include <array>

namespace qo {

namespace {

// With no window the finished record is simply dropped, which is why AbilitaMenuPrincipali and
// AbilitaComandiMese need no check of their own.
void ApplicaAllaFinestra(const StatoMenu& stato) {
  if (Form1) ApplicaStatoMenu(*Form1, stato);
}

// The values fill DatiPostazione by position, so this order must follow the order of its fields.
DatiPostazione PostazioneCorrente() {
  return {ModoRete, NumPostazioni, PostazioneServer};
}

// Filled by position too: customers, suppliers, articles, contacts. Swapping two entries would
// still compile and would put one registry's names on another's menus.
ArchiviMenu ArchiviAperti() {
  return {DatiArchivioPerMenu(ArchivioClienti), DatiArchivioPerMenu(ArchivioFornitori),
          DatiArchivioPerMenu(ArchivioArticoli), DatiArchivioPerMenu(ArchivioContatti)};
}

void ChiudiPrincipale() {
  if (Form1) Form1->ChiudiFinestraPrincipale();
}

}  // namespace

bool ImpostaVisibilitaAree(bool controllo) {
  Q_UNUSED(controllo);
  if (!Form1) return false;
  // A forced close is also recorded in ProgrammaDaChiudere, so both causes leave the same flag set
  // before the window closes.
  if (ProgrammaDaChiudere || ChiusuraForzataOk) {
    ProgrammaDaChiudere = true;
    ChiudiPrincipale();
    return true;
  }
  ControllaCodiceUtente();
  // The flag was false a moment ago, so finding it true here means it was raised during the
  // user-code check. Nothing is applied to the menus in that case.
  if (ProgrammaDaChiudere) {
    ChiudiPrincipale();
    return true;
  }
  ImpostaDataLavoro();
  ApplicaAllaFinestra(CalcolaVisibilitaAree(MenuAreaVisibileOk));

  AggiornaTestiStato();
  AggiornaImmagineTitolo();
  AggiornaColoriPrincipale();
  if (PiuPostazioni(PostazioneCorrente()))
    QApplication::setApplicationDisplayName(NomeProdotto + QLatin1Char(' ') + NomeUtentePostazione);
  // Loaded on the first pass only, as long as MultiCaricatoOk is set once the load is done.
  if (!MultiCaricatoOk) LoadMulti();
  return false;
}

void AbilitaMenuPrincipali(bool abilita) {
  ApplicaAllaFinestra(CalcolaMenuPrincipali(abilita));
}

void AbilitaMenuArchivi() {
  if (!Form1) return;
  DatiMenuArchivi dati;
  dati.postazione = PostazioneCorrente();
  // The access check may ask for the password: it is made only where it decides.
  dati.accessoCancellazione =
      RistrutturazioneAmmessa(dati.postazione) && ControllaAccesso(26, true, false);
  dati.vistaCodiciMovimento = VistaCodiciMovimento;
  dati.feFirmaDigitale = FeFirmaDigitaleOk;
  dati.feInvioPec = FeInvioPecOk;
  dati.invioSdiPortale = InvioSdiPortaleOk;
  dati.accountPecLettura = !AccountPecLettura[2].isEmpty();
  dati.feConservazione = FeConservazioneOk;
  ApplicaAllaFinestra(CalcolaMenuArchivi(dati));
  ImpostaMenuFE();
}

void ImpostaMenuFE() {
  if (!Form1) return;
  DatiMenuFE dati;
  // The ticks are read from the window itself, so after a tick changes the tool buttons follow
  // only when this routine runs again.
  dati.fattureVenditeSpuntate = VoceSpuntata(*Form1, QStringLiteral("Fatture3v"));
  dati.fattureAcquistiSpuntate = VoceSpuntata(*Form1, QStringLiteral("Fatture4a"));
  dati.invioSdiPortale = InvioSdiPortaleOk;
  dati.secondaPec = SecondaPecOk;
  ApplicaAllaFinestra(CalcolaMenuFE(dati));
}

void AbilitaComandiAnagrafica() {
  if (!Form1) return;
  // The access check is made here whatever the workstation, unlike in AbilitaMenuArchivi, because
  // its answer also decides the delete and quick-edit commands, which do not depend on
  // restructuring.
  ApplicaAllaFinestra(
      CalcolaComandiAnagrafica(ControllaAccesso(26, true, false), PostazioneCorrente()));
}

void AbilitaComandiMese() {
  ApplicaAllaFinestra(CalcolaComandiMese());
}

void TitoloArchivioMenu(const RecArchivio* archivio, const QString& predefinito,
                        QString& titoloLungo, QString& titoloBreve) {
  TitoliArchivioMenu(DatiArchivioPerMenu(archivio), predefinito, titoloLungo, titoloBreve);
}

bool ArchivioConEmail(const RecArchivio* archivio) {
  return DatiArchivioPerMenu(archivio).conEmail;
}

void AggiornaNomiMenu() {
  if (!Form1) return;
  // A side effect to keep in mind: the former active document type is not put back by this
  // routine.
  TipoDocAttivo = 1;
  DatiNomiMenu dati;
  NomiDocumentiMenu& n = dati.documenti;
  n.preventivi = NomePreventivi();
  n.ordiniVendite = NomeOrdini(true);
  n.ddtVendite = NomeDdt(true);
  n.fattureVendite = NomeFatture(true);
  n.trasfOrdiniVendite = NomeTrasfOrdini(true);
  n.trasfDdtVendite = NomeTrasfDdt(true);
  n.trasfFattureVendite = NomeTrasfFatture(true);
  n.ordiniAcquisti = NomeOrdini(false);
  n.ddtAcquisti = NomeDdt(false);
  n.trasfDdtAcquisti = NomeTrasfDdt(false);
  n.fattureAcquisti = NomeFatture(false);
  n.trasfFattureAcquisti = NomeTrasfFatture(false);
  dati.comandiRiservati = ComandiRiservatiOk;
  dati.postazione = PostazioneCorrente();
  dati.gestioneUtenti = GestioneUtentiAttiva;
  dati.formatoEdi = FormatoEdi;
  dati.esportazioneFilconad = EsportazioneFilconadOk;
  dati.archivi = ArchiviAperti();
  QString assistenza;
  PercorsoAssistenzaRemota(assistenza);
  // An empty path and a path whose file is missing both count as no program; the rules then show
  // the ProgrammaperAssistenzaremota1 item instead of the two that start it.
  dati.programmaAssistenza = !assistenza.isEmpty() && QFileInfo::exists(assistenza);
  ApplicaAllaFinestra(CalcolaNomiMenu(dati));

  ImpostaVociTabelle();
  ImpostaMenuArchivioPersonale();
  ImpostaCaptionCategorie();
  ImpostaMenuScadenzeArchivi();
}

void ImpostaMenuArchivioPersonale() {
  if (!Form1) return;
  ApplicaAllaFinestra(CalcolaMenuArchivioPersonale(ArchiviAggiuntiviAttivi(),
                                                   DatiArchivioPerMenu(ArchivioContatti)));
}

void ImpostaVociTabelle() {
  if (!Form1) return;
  ApplicaAllaFinestra(CalcolaVociTabelle(ArchiviAperti()));
}

void ImpostaCaptionCategorie() {
  if (!Form1) return;
  // One answer drives the caption and both window modes, so they cannot disagree: 2 when customers
  // and suppliers share categories, otherwise 1.
  const bool comuni = CategorieComuniOk();
  ApplicaAllaFinestra(CalcolaCaptionCategorie(comuni));
  Form1->ModoCategorie = comuni ? 2 : 1;
  Form1->ModoAggiornaDatiAcquisti = comuni ? 2 : 1;
}

void ImpostaMenuScadenzeArchivi() {
  if (!Form1) return;
  ApplicaAllaFinestra(CalcolaMenuScadenzeArchivi(ArchiviAperti(), ArchiviPersonalizzabiliOk));
}

void ImpostaCaptionCodici() {
  if (!Form1) return;
  // The names are rebuilt only when the counter differs from the one seen last time, so a change
  // of category names shows up here only if the counter moves with it. The expiry menu below is
  // refreshed in either case.
  if (ContatoreCategorie != Form1->ContatoreCategorieVisto) {
    Form1->ContatoreCategorieVisto = ContatoreCategorie;
    std::array<QString, 7> nomi;
    for (int tipo = 0; tipo < 7; ++tipo) nomi[tipo] = NomeTipoCategoria(tipo);
    ApplicaAllaFinestra(CalcolaCaptionCodici(nomi));
  }
  ImpostaMenuScadenzeArchivi();
}

void ImpostaVociDatiEC() {
  if (!Form1) return;
  ApplicaAllaFinestra(CalcolaVociDatiEC(AggiornaAnagraficaDaEC, ArchiviAperti()));
}

void ImpostaCaptionMesi() {
  if (!Form1) return;
  ApplicaAllaFinestra(CalcolaCaptionMesi(MeseLavoro, AnnoLavoro));
}

void ImpostaMenuAssistenza() {
  if (!Form1) return;
  ApplicaAllaFinestra(CalcolaMenuAssistenza(AggiornamentiOnlineAmmessi()));
}

}  // namespace qo
