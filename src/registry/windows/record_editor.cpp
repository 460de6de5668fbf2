/*
 * Runs the editing of registry records through a single shared window: an entry routine picks the
 * archive and element, takes the named lock, fills the grids, shows the window and leaves the
 * outcome in the global flags. Between these steps the state travels in globals, chiefly ARCHATT,
 * ElementoAttivo, RecordAttivo and the mode flags, so they must be set before the window is
 * prepared. Saving goes from the main grid to the all-fields grid, from there to RecordAttivo, and
 * then to the archive file, as a new record or merged into the one stored. The photos follow once
 * the record is written.
 */
#include "registry/windows/record_editor.h"

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/registry_files.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/values/field_queries.h"
#include "registry/values/preset_values.h"
#include "registry/values/value_checks.h"
#include "registry/windows/photo_panel.h"
#include "registry/windows/record_copies.h"
#include "registry/windows/record_editor_services.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/record_editor_window_panels.h"
#include "registry/windows/record_panels.h"
#include "registry/windows/record_values.h"
#include "registry/windows/search_window.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>

namespace qo {

RecArchivio* ARCHATT = nullptr;
// Points into the list of ARCHATT without owning the element. Loading the archive again can make
// it stale, which is why elements are found again by internal code after such a step.
ELEM* ElementoAttivo = nullptr;
REC_254 RecordAttivo;
// The internal code noted before a linked area opens, compared with the element's code on return.
int CodiceAttivo = 0;
// The four mode flags are set together by ImpostaModoEditor; modify is the mode at rest.
bool ModoInserimento = false;
bool ModoModifica = true;
bool ModoVisualizza = false;
bool ModoCancella = false;
// DuplicaOk and LottoOk refine modify mode: the record is opened as for a change, but the main
// button saves it as a new one.
bool DuplicaOk = false;
bool LottoOk = false;
// The result of the last window: true once the main command went through, including a plain
// confirmation in view mode.
bool SalvatoOk = false;
bool InseritoComeNuovoOk = false;
bool DatiModificatiOk = false;
bool FotoDaSalvareOk = false;
bool FotoDaCancellareOk = false;
bool ConsentiEstrattoContoOk = false;
bool EstrattoContoAperto = false;
int DatoEstrattoConto = 1;
std::array<std::pair<int, int>, MaxCampiArchivio + 1> MappaPagine{};
int PaginaAttiva = 0;
QString TestoChiaveIniziale;
QString PaginaHelp;
int CampoCitta = -1;
int CampoPartitaIva = -1;
int CampoCodiceFiscale = -1;
int CampoColoreArticolo = -1;
int CampoDuplicato1 = -1;
int CampoDuplicato2 = -1;
bool AnagraficaVariata = false;
bool CancellazioneInMassa = false;
// The field values when the window was ready, position p at index p - 1. SalvaModifica compares
// against them to write only what has changed.
QStringList ValoriCaricatiEditor;
// The name of the record lock held by the open window, empty when it holds none.
QString BloccoRecordEditor;

// Repeats the starting values of the definitions above; a variable added there must be added here
// too, or it would keep its value across a reset.
void AzzeraStatoEditorAnagrafica() {
  ARCHATT = nullptr;
  ElementoAttivo = nullptr;
  RecordAttivo = REC_254{};
  CodiceAttivo = 0;
  ModoInserimento = false;
  ModoModifica = true;
  ModoVisualizza = false;
  ModoCancella = false;
  DuplicaOk = false;
  LottoOk = false;
  SalvatoOk = false;
  InseritoComeNuovoOk = false;
  DatiModificatiOk = false;
  FotoDaSalvareOk = false;
  FotoDaCancellareOk = false;
  ConsentiEstrattoContoOk = false;
  EstrattoContoAperto = false;
  DatoEstrattoConto = 1;
  MappaPagine = {};
  PaginaAttiva = 0;
  TestoChiaveIniziale.clear();
  PaginaHelp.clear();
  CampoCitta = CampoPartitaIva = CampoCodiceFiscale = CampoColoreArticolo = -1;
  CampoDuplicato1 = CampoDuplicato2 = -1;
  AnagraficaVariata = false;
  CancellazioneInMassa = false;
  ValoriCaricatiEditor.clear();
  BloccoRecordEditor.clear();
}

TFormInser& FinestraEditor() {
  // The window is made at first use and then kept, so whatever it remembers lasts from one record
  // to the next.
  if (FormInser == nullptr) FormInser = new TFormInser;
  return *FormInser;
}

// --- Modes and names.

void ImpostaModoEditor(int codice) {
  // The codes are -1 insert, 0 modify, 1 view and 2 delete; each sets one flag and clears the
  // other three. Codes 3 and 4 of GestioneDati must be turned into 0 before they get here.
  ModoInserimento = codice == -1;
  ModoModifica = codice == 0;
  ModoVisualizza = codice == 1;
  ModoCancella = codice == 2;
}

QString CaptionModoEditor(const RecArchivio* archivio) {
  QString verbo = QStringLiteral("Modifica");
  // Tested first because a duplication runs in modify mode and would otherwise be announced as
  // "Modifica".
  if (DuplicaOk)
    verbo = QStringLiteral("Duplica");
  else if (ModoInserimento)
    verbo = QStringLiteral("Inserisci");
  else if (ModoVisualizza)
    verbo = QStringLiteral("Visualizza");
  else if (ModoCancella)
    verbo = QStringLiteral("Cancella");
  return PrefissoFinestre + verbo + QLatin1Char(' ') + NomeElementoArchivio(archivio);
}

int CodiceModoEditor() {
  if (ModoInserimento) return -1;
  if (ModoVisualizza) return 1;
  if (ModoCancella) return 2;
  return 0;
}

bool EditorInModifica() {
  return ModoInserimento || ModoModifica;
}

// Mode -1 on customers gives "anagrafica\inserisci_clienti.html". An archive of another type uses
// "elemento", or "elementi" when deleting.
QString PaginaHelpEditor(int codiceModo, Tarchivio tipo) {
  QString verbo = QStringLiteral("modifica");
  if (codiceModo == -1) verbo = QStringLiteral("inserisci");
  if (codiceModo == 1) verbo = QStringLiteral("visualizza");
  if (codiceModo == 2) verbo = QStringLiteral("cancella");
  QString nome;
  switch (tipo) {
    case AArticoli78:
      nome = QStringLiteral("articoli");
      break;
    case AClienti7:
      nome = QStringLiteral("clienti");
      break;
    case AFornitori7:
      nome = QStringLiteral("fornitori");
      break;
    default:
      nome = codiceModo == 2 ? QStringLiteral("elementi") : QStringLiteral("elemento");
      break;
  }
  return QStringLiteral("anagrafica\\") + verbo + QLatin1Char('_') + nome + QStringLiteral(".html");
}

// Joins the fields that identify a record: 1 and 3 for articles, 1, 2 and 4 otherwise. The "§"
// after each value keeps "AB" and "C" distinct from "A" and "BC". PremiPulsantePrincipale compares
// the result with TestoChiaveIniziale.
QString TestoChiaveRecord(const RecArchivio* archivio, const REC_254& record) {
  QString testo;
  const std::initializer_list<int> articoli = {1, 3};
  const std::initializer_list<int> altri = {1, 2, 4};
  for (int numero : archivio != nullptr && archivio->DAT.TipoArchArticoliOk ? articoli : altri)
    testo += LeggiCampoNumPulito(archivio, record, numero) + QStringLiteral("§");
  return testo;
}

namespace {

// The archive is one of the four registries: make sure it is loaded and current.
bool ArchivioPresente(RecArchivio* a) {
  if (a == nullptr) return false;
  const int tipo = a->TipoArc7;
  // An archive that is not the standard one of its type is used as it stands.
  if (ArchivioStandard(tipo) != a) return true;
  return ControllaArchivioEsiste(tipo);
}

bool AccessoConsentito(RecArchivio* a, bool modifica) {
  return ControllaAccesso(ModuloAccessoArchivio(a->TipoArc7), modifica, true);
}

// One name per archive type and internal code. Code 0 is used by InserisciAnagrafica as the lock
// shared by insertions into that archive.
QString NomeBloccoRecord(const RecArchivio* a, int codice) {
  return NomeFileElemento(QStringLiteral("RecArc"), a->TipoArc7, codice);
}

// The caption the window shows (set when it was last prepared), which the log lines begin with.
QString CaptionEditor() {
  return FormInser != nullptr ? FormInser->Caption : QString();
}

double QuantitaAttuale(const REC_254& record) {
  // The starting 0 stands for a record without a current quantity.
  double valore = 0.0;
  ConvertiNumero(LeggiCampoNumPulito(ARCHATT, record, 22), valore, CodFormatoQuantita);
  return valore;
}

// The stock movement of an article whose current quantity an insertion or a change set.
void RegistraMovimentoQuantita(int tipo, const QString& causale, double nuova, double vecchia) {
  // Fields 4, 3 and 1 come from RecordAttivo, so it must still hold the saved record when this is
  // called.
  ServiziScheda().RegistraMovimentoAnagrafica(
      tipo, GiornoLavoro, MeseLavoro, causale, LeggiCampoNumPulito(ARCHATT, RecordAttivo, 4),
      LeggiCampoNumPulito(ARCHATT, RecordAttivo, 3), LeggiCampoNumPulito(ARCHATT, RecordAttivo, 1),
      nuova, vecchia, AnnoLavoro);
}

// The value of every field as the window holds it, by position (row p - 1 of the all-fields
// grid).
QStringList ValoriFinestra(TFormInser& f) {
  // The main grid is copied over first, so the values include edits made in its rows. The same
  // routine takes the snapshot at opening and at saving, which makes the two comparable field by
  // field.
  CopiaGrigliaInDati(f);
  QStringList valori;
  for (int p = 1; p <= ARCHATT->Arita; ++p) valori << f.StringGridk1->Cella(0, p - 1);
  return valori;
}

// Editing one element: the named lock, the window, the lock released.
void ModificaElemento(TFormInser& f, int modo, bool consentiEstrattoConto) {
  SalvatoOk = false;
  DatiModificatiOk = false;
  FotoDaSalvareOk = false;
  FotoDaCancellareOk = false;
  ImpostaModoEditor(modo);
  ConsentiEstrattoContoOk = consentiEstrattoConto;
  // Kept for the case of a window opened while another holds a record: the outer lock's name comes
  // back at the end.
  const QString bloccoPrecedente = BloccoRecordEditor;
  QString blocco;
  // Viewing takes no lock, and neither does an element without an internal code of at least 1.
  if ((ModoModifica || ModoCancella) && ElementoAttivo != nullptr &&
      ElementoAttivo->CodiceInt >= 1) {
    const QString nome = NomeBloccoRecord(ARCHATT, ElementoAttivo->CodiceInt);
    if (BloccaArchivio(nome, QStringLiteral("Anagrafica"))) {
      blocco = nome;
      // Another station may have changed the record before the lock was taken.
      if (ModoRete) LeggiTestoElemento(ARCHATT, ElementoAttivo, RecordAttivo);
    } else if (ModoModifica && !DuplicaOk && !LottoOk) {
      // Another station changes the record (the question named it): it can only be seen.
      ImpostaModoEditor(1);
    } else {
      // A deletion, duplication or new lot without the lock stops here: the window is not shown
      // and SalvatoOk stays false.
      return;
    }
  }
  BloccoRecordEditor = blocco;
  // Set before the window is filled, so the lock is released however the function is left.
  const auto sblocca = qScopeGuard([&blocco, bloccoPrecedente] {
    BloccoRecordEditor = bloccoPrecedente;
    if (!blocco.isEmpty()) SbloccaArchivio(blocco);
  });
  f.DimenticaCellaIngresso();
  f.CostruisciPagine();
  f.PreparaFinestra(false);
  // Worked out again from the current mode, since a change may just have become a view.
  PaginaHelp = PaginaHelpEditor(CodiceModoEditor(), ARCHATT->TipoArc7);
  CaricaRecordAttivo(f);
  ImpostaStatoIniziale(f, false);
  MostraNoteAutomatiche(f);
  // Taken after the initial state, whose formulas may have computed some fields: those results
  // belong to the starting values and are not taken for the person's changes.
  ValoriCaricatiEditor = ValoriFinestra(f);
  platform::MostraModale(f);
  f.MemorizzaOpzioni();
}

// The element's record into RecordAttivo (from the record file in network mode).
void LeggiRecordElementoAttivo() {
  LeggiTestoElemento(ARCHATT, ElementoAttivo, RecordAttivo);
}

// Deletes the chosen elements left without showing them. A mass run holds the record file
// open and exclusive for the whole batch, so that no other station writes between two of its
// deletions; network mode stays on. An element another station is editing keeps its record.
void CancellaSelezionati(TFormInser& f, bool massa) {
  RecArchivio* a = ARCHATT;
  if (massa && !ApriArchivio(a, true, false)) return;
  // Set only after the file was opened, so the close matches an open that succeeded.
  const auto chiudi = qScopeGuard([a, massa] {
    if (massa) ChiudiArchivio(a);
  });
  int inUso = 0;
  for (ELEM* e = a->PE; e != nullptr;) {
    // Read before the deletion, which takes e out of the list.
    ELEM* successivo = e->Psucc;
    if (e->ValidoSel) {
      ElementoAttivo = e;
      a->PElemtr = e;
      const QString nome = NomeBloccoRecord(a, e->CodiceInt);
      // An element in use elsewhere is counted and passed over; the total is reported once at the
      // end instead of stopping the run at each one.
      if (e->CodiceInt >= 1 && !BloccoNominatoSemplice(nome)) {
        ++inUso;
      } else {
        const bool cancellato = CancellaElementoAttivo(f, massa);
        if (e->CodiceInt >= 1) SbloccaArchivio(nome);
        // The first deletion that fails ends the run; the elements already deleted stay deleted.
        if (!cancellato) break;
      }
    }
    e = successivo;
  }
  if (inUso > 0)
    Avvisa(QString::number(inUso) +
           QStringLiteral(" elementi non sono stati cancellati perché in uso su un'altra "
                          "postazione"));
}

}  // namespace

// --- Entry routines.

void GestioneDati(RecArchivio* archivio, int modo) {
  AnagraficaVariata = false;
  TracciaVuota(QStringLiteral("^ Inizio -> GestioneDati(") +
               (archivio != nullptr ? archivio->NOME_ARCH7 : QStringLiteral("nil")) + u')');
  ARCHATT = archivio;
  DatoEstrattoConto = 1;
  if (archivio == nullptr) return;
  LottoOk = false;
  // Codes 3 and 4 ask for a new lot and a duplicate. Both become modify mode plus a flag, and a
  // new lot needs production to be active and an articles archive, failing which it is an ordinary
  // change.
  if (modo == 3) {
    LottoOk = ProduzioneAttiva() && ArticoliOk(archivio);
    modo = 0;
  }
  DuplicaOk = modo == 4;
  if (modo == 4) modo = 0;
  // Only viewing does without the right to modify.
  if (!ArchivioPresente(archivio) || !AccessoConsentito(archivio, modo != 1)) return;
  ImpostaModoEditor(modo);
  PaginaHelp = PaginaHelpEditor(modo, archivio->TipoArc7);
  TFormInser& f = FinestraEditor();
  f.AnnullaCancellaTutti();
  const QString elemento = NomeElementoArchivio(archivio);
  QString titolo;
  if (DuplicaOk)
    titolo = elemento + QStringLiteral(" da duplicare");
  else if (LottoOk)
    titolo = elemento + QStringLiteral(" precedente lotto");
  else
    titolo = elemento + QStringLiteral(" da ") +
             (modo == 0   ? QStringLiteral("Modificare")
              : modo == 1 ? QStringLiteral("Visualizzare")
                          : QStringLiteral("Cancella"));
  // Each pass is a search followed by work on the elements chosen in it; a search given up ends
  // the command.
  for (;;) {
    if (!RicercaElementi(archivio, titolo, LottoOk, true, false, true, false, false)) return;
    // The search may have loaded the archive again.
    ARCHATT = archivio;
    const int selezionati = ContaSelezionati(archivio->PE);
    // With 601 or more elements one log line with the count is written. For a mass deletion it
    // replaces the line per element, which CancellaElementoAttivo leaves out while
    // CancellazioneInMassa is true.
    const bool massa = selezionati > 600;
    if (massa)
      ScriviLog(1,
                CaptionEditor() + QStringLiteral(": ") + QString::number(selezionati) +
                    QStringLiteral(" elementi"),
                37);
    CancellazioneInMassa = massa && modo == 2;
    // Clears the flag at the end of each pass and on each return from it, so later single
    // deletions are logged again.
    const auto fineMassa = qScopeGuard([] { CancellazioneInMassa = false; });
    {
      // The chosen elements by internal code: a linked area may load the archive again, and
      // a deleted element leaves the list.
      std::vector<std::int32_t> codici;
      for (const ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
        if (e->ValidoSel) codici.push_back(e->CodiceInt);
      for (std::int32_t codice : codici) {
        // "Cancella tutti" ticked: the rest goes without the window.
        if (modo == 2 && f.Opzioni().CancellaTutti) {
          // Takes the elements still chosen from the list itself: those already deleted one by one
          // are no longer in it.
          CancellaSelezionati(f, massa);
          AnagraficaVariata = true;
          break;
        }
        // Looked up again at each turn; an element that is gone or no longer chosen is skipped.
        ELEM* e = CercaElementoCodice(archivio->PE, codice);
        if (e == nullptr || !e->ValidoSel) continue;
        ElementoAttivo = e;
        archivio->PElemtr = e;
        f.MostraCodiceInterno(codice);
        LeggiRecordElementoAttivo();
        InseritoComeNuovoOk = false;
        ModificaElemento(f, modo, false);
        if (SalvatoOk && !ModoVisualizza) AnagraficaVariata = true;
        // Leaving a window without confirming gives up the remaining elements. A record saved as
        // new, a lot or a duplicate concerns one element only.
        if (!SalvatoOk || InseritoComeNuovoOk || LottoOk || DuplicaOk) break;
      }
    }
    // Returns to the search only when searching in succession is on, and not for a new lot.
    if (!RicercaInSuccessioneOk || LottoOk) return;
  }
}

// Opens the window on an element already known, without the search. The element must belong to the
// archive's list, since it becomes its current one. The result is true when the main command went
// through, also for a view, but only another mode marks the registry as changed.
bool GestioneElemento(RecArchivio* archivio, ELEM* elemento, int modo, int datoEstrattoConto,
                      bool consentiEstrattoConto) {
  DatoEstrattoConto = datoEstrattoConto;
  if (archivio == nullptr || elemento == nullptr || !AccessoConsentito(archivio, modo != 1))
    return false;
  ARCHATT = archivio;
  ImpostaModoEditor(modo);
  PaginaHelp = PaginaHelpEditor(modo, archivio->TipoArc7);
  ElementoAttivo = elemento;
  archivio->PElemtr = elemento;
  LeggiRecordElementoAttivo();
  LottoOk = false;
  DuplicaOk = false;
  InseritoComeNuovoOk = false;
  TFormInser& f = FinestraEditor();
  ModificaElemento(f, modo, consentiEstrattoConto);
  if (SalvatoOk && !ModoVisualizza) AnagraficaVariata = true;
  return SalvatoOk;
}

void InserisciAnagrafica(RecArchivio* archivio, bool applicaPreimpostati, bool consentiSuccessione,
                         ELEM* elementoOrigine, bool senzaFinestra, bool usaRecordPreimpostato) {
  AnagraficaVariata = false;
  SalvatoOk = false;
  DatiModificatiOk = false;
  LottoOk = false;
  DuplicaOk = false;
  InseritoComeNuovoOk = false;
  FotoDaCancellareOk = false;
  // Only an insertion without a window, made with presets from a source element, carries a photo
  // along; in the window the person decides.
  FotoDaSalvareOk = applicaPreimpostati && senzaFinestra && archivio != nullptr &&
                    archivio->DAT.GestFotoOk && elementoOrigine != nullptr;
  ImpostaModoEditor(-1);
  if (archivio == nullptr) return;
  // The code is kept instead of the pointer because the checks below may load the archive again
  // and replace its elements.
  const int codiceOrigine = elementoOrigine != nullptr ? elementoOrigine->CodiceInt : 0;
  if (!ArchivioPresente(archivio) || !AccessoConsentito(archivio, true)) return;
  TFormInser& f = FinestraEditor();
  f.AnnullaCancellaTutti();
  ARCHATT = archivio;
  const QString blocco = NomeBloccoRecord(archivio, 0);
  if (!BloccaArchivio(blocco, QStringLiteral("Anagrafica"))) return;
  // The lock is held until the function ends, therefore for as long as the window is open: the
  // codes proposed in it are not given to another station's insertion meanwhile.
  const auto sblocca = qScopeGuard([&blocco] { SbloccaArchivio(blocco); });
  // While this station waited for the insertion lock another one may have inserted: the list
  // must be current, or the first free code would repeat one already given.
  if (ModoRete && !ArchivioPresente(archivio)) return;
  // The source element is found again by code in the current list; null if there was none or it
  // has gone.
  ElementoAttivo = codiceOrigine != 0 ? CercaElementoCodice(archivio->PE, codiceOrigine) : nullptr;
  if (ElementoAttivo != nullptr) archivio->PElemtr = ElementoAttivo;
  f.DimenticaCellaIngresso();
  f.CostruisciPagine();
  f.PreparaFinestra(consentiSuccessione);
  if (usaRecordPreimpostato)
    RecordAttivo.s = RecordPreimpostato;
  else
    PreparaTestoRecord(RecordAttivo, false);
  CaricaRecordAttivo(f);
  // Must follow the loading, which fills the grids from the record and would overwrite the codes.
  AssegnaCodiciNuovoRecord(f);
  PaginaHelp = PaginaHelpEditor(-1, archivio->TipoArc7);
  f.MostraBarraAvanzamento(false);
  ImpostaStatoIniziale(f, applicaPreimpostati);
  if (senzaFinestra) {
    SalvatoOk = true;
    // The record is saved straight away from the filled grids; the registry counts as changed only
    // if it was written.
    if (SalvaDati(f, true, false)) AnagraficaVariata = true;
  } else {
    platform::MostraModale(f);
  }
  f.MemorizzaOpzioni();
}

// --- The record and the grids.

void CaricaRecordAttivo(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  {
    // The grid's updates are held back until this block ends, so that the cells are filled without
    // a refresh for each.
    platform::AggiornamentoGriglia bloccoPrincipale(*f.StringGridk2);
    for (int riga = 0; riga < f.StringGridk2->rowCount(); ++riga)
      f.StringGridk2->ImpostaCella(2, riga,
                                   LeggiCampoPulito(a, RecordAttivo, f.PosizioneRiga(riga)));
    f.StringGridk1->SospendiAggiornamenti();
    f.StringGridk1->ImpostaRighe(std::max(a->Arita, 1));
    // This grid holds every field of the archive, including those without a row in the main grid,
    // so they survive a save unchanged.
    for (int p = 1; p <= a->Arita; ++p)
      f.StringGridk1->ImpostaCella(0, p - 1, LeggiCampoPulito(a, RecordAttivo, p));
    f.StringGridk1->RiprendiAggiornamenti();
  }
  f.AggiornaPagine();
  ApplicaColoriRecord(f);
  if (ModoInserimento) f.AggiornaEtichettaPosizione();
  MostraFotoEditor(f);
  // The starting key, compared after a change to see whether the archive's table must be rebuilt.
  TestoChiaveIniziale = TestoChiaveRecord(a, RecordAttivo);
  f.StringGrid_Tab->Svuota(0, 0);
  f.StringGrid_Tab->ImpostaRighe(f.StringGridk2->rowCount());
  f.MostraSceltaCommenti(a->DAT.VisCommTabAnaOk);
  // Comments are worked out only for rows with a value.
  if (a->DAT.VisCommTabAnaOk)
    for (int riga = 0; riga < f.StringGridk2->rowCount(); ++riga)
      if (TestoNonVuoto(f.Valore(riga))) CommentoRiga(f, riga);
  AggiornaBarraFatturato(f);
}

void ImpostaStatoIniziale(TFormInser& f, bool applicaPreimpostati) {
  // The presets go in first, so that the formulas run on row 0 below already see them.
  if (applicaPreimpostati) ApplicaValoriPreimpostati(f);
  f.AbilitaChiusura(true);
  f.MostraPrimaPagina();
  PaginaAttiva = 0;
  // Placing the cursor on the first row is no person leaving a cell: nothing is committed or
  // checked for the row it was on.
  f.DimenticaCellaIngresso();
  if (f.StringGridk2->rowCount() > 0) {
    // Tells the window that the cursor is being moved by the program.
    f.ConvalidaInCorso = true;
    f.StringGridk2->setCurrentCell(0, 2);
    f.ConvalidaInCorso = false;
  }
  // The entry cell is set by hand because the move above was not treated as the person's.
  // SalvaDati and ChiusuraConsentita compare the row with TestoIngresso to find text not yet
  // committed.
  f.RigaIngresso = 0;
  f.ColonnaIngresso = 2;
  f.TestoIngresso = f.Valore(0);
  // Row 0 committed without counting as a change: the formulas over the loaded and preset
  // values.
  const bool modificati = DatiModificatiOk;
  ConvalidaRiga(f, 0, false, false, true);
  DatiModificatiOk = modificati;
  // Read again because validating the row may have rewritten its value; the old text would look
  // like an edit.
  f.TestoIngresso = f.Valore(0);
  f.AbilitaComandi();
  f.AggiornaPannello();
}

// Brings the visible rows into the all-fields grid, position p in row p - 1. Fields without a row
// keep what that grid already held. It must run before the grid is read for a save, a copy or a
// comparison.
void CopiaGrigliaInDati(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  if (a == nullptr) return;
  for (int riga = 0; riga < f.StringGridk2->rowCount(); ++riga) {
    const int p = f.PosizioneRiga(riga);
    // A row tied to no field is logged and left out, as p - 1 would not be a row of the grid.
    if (p < 1) {
      ScriviErroreDebug(QStringLiteral("qoInser --> SalvaDati"), p);
      continue;
    }
    if (p - 1 < f.StringGridk1->Righe()) f.StringGridk1->ImpostaCella(0, p - 1, f.Valore(riga));
  }
}

// Turns the grid texts into the record: control characters go first, then TrasformaCampo gives the
// form to store. ARCHATT must be set; SalvaDati makes sure of it.
void ComponiRecordAttivo(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  CopiaGrigliaInDati(f);
  for (int p = 1; p <= a->Arita; ++p) {
    const QString valore = TogliControlli(f.StringGridk1->Cella(0, p - 1));
    ScriviCampo(a, RecordAttivo, TrasformaCampo(a, valore, p), p);
  }
}

// --- Saving.

namespace {

// Rewrites the element under its record lock, with the fields the person changed written over
// the record as it is now in the file: another station may have written other fields of it
// since the window read it (an order's committed quantity, a stock movement), and those stay.
// The file is read and written under the archive's exclusive lock, as every other write of a
// record is, so that no write of another station falls between the two.
bool SalvaModifica(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  ELEM* e = ElementoAttivo;
  if (f.Opzioni().SegnalaSalvataggio) platform::Porta().Bip();
  if (e == nullptr) {
    MostraErrore(QStringLiteral("Elemento nullo I°"));
    return false;
  }
  // A window opened to view the record holds no lock: its save takes one.
  QString blocco;
  // Nothing is taken when the window already holds this record's lock, and only a lock taken here
  // is released here.
  if (e->CodiceInt >= 1 && BloccoRecordEditor != NomeBloccoRecord(a, e->CodiceInt)) {
    const QString nome = NomeBloccoRecord(a, e->CodiceInt);
    if (!BloccaArchivio(nome, QStringLiteral("Anagrafica"))) return false;
    blocco = nome;
  }
  const auto sblocca = qScopeGuard([&blocco] {
    if (!blocco.isEmpty()) SbloccaArchivio(blocco);
  });
  const QStringList valori = ValoriFinestra(f);
  // Without the values the window started from, every field counts as changed.
  const bool confronto = ValoriCaricatiEditor.size() == valori.size();
  if (e->HaValori()) e->Valori().NumCodAuto = -1.0;
  if (!ApriArchivio(a, true, false)) return false;
  std::int32_t codice = 0;
  char stato = 0;
  REC_254 attuale;
  double quantitaPrima = 0.0;
  bool scritto = false;
  const QString restano = QStringLiteral(", i dati restano nella finestra");
  // The record is read again under the exclusive lock, so the merge starts from what the file
  // holds now.
  if (!LeggiRecordArchivio(a, e->NUM_REC, codice, stato, attuale.s)) {
    MostraErrore(QStringLiteral("Modifica non riuscita: ") + NomeElementoArchivio(a) +
                 QStringLiteral(" non leggibile nell'archivio") + restano);
  } else if (stato != StatoRecordValido || codice != e->CodiceInt) {
    MostraErrore(QStringLiteral("Modifica non riuscita: ") + NomeElementoArchivio(a) +
                 QStringLiteral(" cancellato da un'altra postazione") + restano);
  } else {
    // The earlier quantity comes from the file and not from the window, so the movement covers
    // only the difference made by this save.
    quantitaPrima = QuantitaAttuale(attuale);
    // If the person changed field 5 while another station wrote field 22, only 5 is written and
    // the other station's 22 stays. The comparison uses the window's texts, but the value written
    // is the transformed one in RecordAttivo.
    for (int p = 1; p <= a->Arita; ++p)
      if (!confronto || valori[p - 1] != ValoriCaricatiEditor[p - 1])
        ScriviCampo(a, attuale, LeggiCampo(a, RecordAttivo, p), p);
    scritto = AggiornaElemento(a, e, attuale.s);
  }
  // ChiudiArchivio stands first so that it runs even when nothing was written; the other way round
  // a failure would leave the file open. A close that fails makes the save fail.
  scritto = ChiudiArchivio(a) && scritto;
  if (!scritto) return false;
  // The window goes on from what was written: a further save writes only what changes next.
  RecordAttivo.s = TestoElemento(e);
  ValoriCaricatiEditor = valori;
  QString riga = CaptionEditor() + QStringLiteral(": ") + LeggiCampoNumPulito(a, RecordAttivo, 1);
  const bool senzaMovimento = ArticoliOk(a) && f.Opzioni().SenzaMovimentoQuantita;
  if (senzaMovimento) riga += QStringLiteral(" ### No reg. in Mov. Qtà Attuale");
  ScriviLog(1, riga, 35);
  if (ArticoliOk(a) && !senzaMovimento) {
    const double dopo = QuantitaAttuale(RecordAttivo);
    // A quantity going from 10 to 7 is recorded as a movement; a save that leaves it equal records
    // none.
    if (dopo != quantitaPrima)
      RegistraMovimentoQuantita(9, QStringLiteral("Modifica Anagrafica"), dopo, quantitaPrima);
  }
  return true;
}

// Appends RecordAttivo as a new element. The result belongs to the archive's list; it is null when
// the person refuses one of the questions or the record was not written, and then the list is
// unchanged.
ELEM* SalvaInserimento(TFormInser& f, bool suonoOk, bool messaggioForzato) {
  RecArchivio* a = ARCHATT;
  const int controllo = a->DAT.CAMPO_EL_CONTR1;
  if (IndiceValido(controllo, a->Arita)) {
    const QString valore = LeggiCampoPulito(a, RecordAttivo, controllo);
    const bool vuoto = TestoVuoto(valore);
    // An empty control field raises the question only when one of the duplicate checks is on or
    // the whole record is empty.
    if (vuoto &&
        (a->DAT.ContrDuplInserOk || a->DAT.ContrDuplFinalOk || TestoVuoto(RecordAttivo.s)) &&
        !Conferma(QStringLiteral("Campo \"") + LeggiNomeCampo(a, controllo) +
                  QStringLiteral("\" vuoto confermi inserimento")))
      return nullptr;
    const QString secondo = IndiceValido(a->DAT.CAMPO_EL_CONTR2, a->Arita)
                                ? LeggiCampoPulito(a, RecordAttivo, a->DAT.CAMPO_EL_CONTR2)
                                : QString();
    // Runs only on a filled control field, together with the second one when the archive has it.
    if (!vuoto && a->DAT.ContrDuplFinalOk && EsisteDuplicatoControllo(a, valore, secondo) &&
        !Conferma(MsgDuplicatoControllo(valore, secondo) +
                  QStringLiteral(" duplicato confermi inserimento")))
      return nullptr;
  }
  std::int32_t codice = NuovoCodiceInterno(a);
  // An element is made only for a record that was written: a failed append leaves the
  // list as it was and the typed values in the window.
  const int numero = SalvaNuovaAnagrafica(a, RecordAttivo.s, codice);
  if (numero == RecordNonScritto) {
    MostraErrore(QStringLiteral("Inserimento non riuscito: ") + NomeElementoArchivio(a) +
                 QStringLiteral(" non salvato, i dati restano nella finestra"));
    return nullptr;
  }
  auto* nuovo = new ELEM;
  ImpostaTestoElemento(nuovo, RecordAttivo.s);
  nuovo->CodiceInt = codice;
  nuovo->Valori().NumCodAuto = -1.0;
  nuovo->NUM_REC = numero;
  nuovo->ValidoGrd = true;
  nuovo->ValidoSel = true;
  nuovo->Valori().NREC_FILE1 = 99999999;
  nuovo->Valori().NREC_FILE2 = 99999999;
  AccodaElemento(a, nuovo);
  // Keeps the highest code in step with the list, without lowering it.
  a->MAX_NUMCOD_EL = std::max(a->MAX_NUMCOD_EL, codice);
  if (ArticoliOk(a)) {
    const QString quantita = LeggiCampoNumPulito(a, RecordAttivo, 22);
    // An article inserted with no quantity gives no movement; otherwise the movement starts from
    // 0.
    if (TestoNonVuoto(quantita))
      RegistraMovimentoQuantita(8, QStringLiteral("Inserisci in Anagrafica"),
                                QuantitaAttuale(RecordAttivo), 0.0);
  }
  ScriviLog(1, CaptionEditor() + QStringLiteral(": ") + LeggiCampoNumPulito(a, RecordAttivo, 1),
            36);
  // Clears the record for the next insertion. It must come after the movement and the log line,
  // which read it, and it is why SalvaEContinua takes the record back from the element.
  PreparaTestoRecord(RecordAttivo, false);
  f.AggiornaEtichettaPosizione();
  if (suonoOk && (f.Opzioni().SegnalaSalvataggio || messaggioForzato)) {
    platform::Porta().Bip();
    if (messaggioForzato) {
      MostraTesto(QStringLiteral("Inserimento effettuato"));
    } else if (AvvisoInserimentoAnagraficaOk) {
      bool mostra = true;
      MostraMessaggioEsteso(QString(), QStringLiteral("Inserimento effettuato"), false, mostra,
                            true);
      if (!mostra) {
        // The settings are read again before the flag changes, so that the save puts back the
        // current ones with this choice added.
        LoadDatiSistema();
        AvvisoInserimentoAnagraficaOk = false;
        SaveDatiSistema();
      }
    }
  }
  if (f.Opzioni().AzzeraDopoInserimento) AzzeraDatiEditor(f);
  return nuovo;
}

}  // namespace

// Writes what the window holds as a change or as a new record, according to the mode; false in
// view and delete mode. On false the values remain in the window, so callers must keep it open.
// The order matters: commit the open cell, check the characters, compose the record, write it,
// then save the photos.
bool SalvaDati(TFormInser& f, bool suonoOk, bool messaggioForzato) {
  RecArchivio* a = ARCHATT;
  if (a == nullptr || !EditorInModifica()) return false;
  // The cell being edited: its typed text committed, without moving and without the town
  // lookup.
  f.StringGridk2->ConcludiModifica();
  const int riga = f.RigaCorrente();
  // A row is validated only if its text differs from the one it had when the cursor entered it.
  if (riga >= 0 && f.Valore(riga) != f.TestoIngresso) ConvalidaRiga(f, riga, false, true, false);
  // A character the record file cannot hold would be stored as "?": nothing is written and
  // the person is told which field holds it.
  CopiaGrigliaInDati(f);
  // The check runs over the all-fields grid, so it also covers fields without a visible row, and
  // stops at the first one that fails.
  for (int p = 1; p <= a->Arita; ++p) {
    const QString fuori = CaratteriNonSalvabili(f.StringGridk1->Cella(0, p - 1));
    if (fuori.isEmpty()) continue;
    MostraErrore(QStringLiteral("Il campo \"") + LeggiNomeCampo(a, p) +
                 QStringLiteral("\" contiene caratteri che non possono essere salvati: ") + fuori);
    return false;
  }
  DatiModificatiOk = false;
  ComponiRecordAttivo(f);
  bool scritto = false;
  const ELEM* salvato = nullptr;
  if (ModoModifica) {
    scritto = SalvaModifica(f);
    salvato = ElementoAttivo;
  } else {
    ELEM* nuovo = SalvaInserimento(f, suonoOk, messaggioForzato);
    scritto = nuovo != nullptr;
    salvato = nuovo;
    if (nuovo != nullptr) {
      // From here on the new element is the current one, which a later command of the window works
      // on.
      ElementoAttivo = nuovo;
      a->PElemtr = nuovo;
    }
  }
  if (!scritto) {
    // Nothing written: the values stay in the window and still count as changed.
    DatiModificatiOk = true;
    return false;
  }
  // Comes last because photos belong to an element, and a new one exists only after its record is
  // written.
  SalvaModificheFoto(f, salvato);
  return true;
}

// --- Deleting.

bool CancellaElementoAttivo(TFormInser& f, bool fileAperto) {
  RecArchivio* a = ARCHATT;
  ELEM* e = ElementoAttivo;
  if (a == nullptr || e == nullptr) return false;
  if (!CancellazioneInMassa)
    ScriviLog(1, CaptionEditor() + QStringLiteral(": ") + LeggiCampoElementoNumPulito(a, e, 1), 34);
  // With fileAperto the caller already holds the file open, as a mass run does, and the record is
  // deleted through it.
  const bool cancellato = fileAperto ? CancellaAnagrafica(a, e->NUM_REC) : CancellaElemento(a, e);
  if (!cancellato) {
    MostraErrore(QStringLiteral("Cancellazione non riuscita"));
    return false;
  }
  a->DAT.ArchModifOk = true;
  // Photos and list entry go only after the record is deleted, so a failure leaves the element
  // whole. The photos come first, while the element is still in the list.
  CancellaFotoElemento(a, e);
  StaccaElemento(a, e);
  ElementoAttivo = nullptr;
  (void)f;
  return true;
}

// --- Commands.

void PremiPulsantePrincipale(TFormInser& f) {
  if (!f.PulsantePrincipaleAttivo()) return;
  RecArchivio* a = ARCHATT;
  // Set in view mode too: GestioneDati reads it as leave to go on to the next chosen element.
  SalvatoOk = true;
  if (ModoModifica && DuplicaOk) {
    Duplica(f);
    return;
  }
  if (ModoModifica && LottoOk) {
    DuplicaNuovoLotto(f);
    return;
  }
  bool scritto = true;
  // Read before the run, because InserisciConsecutivi sets the number of copies back to 1.
  const OpzioniCopieRecord copie = f.OpzioniCopie();
  if (ModoInserimento && copie.InserisciN && copie.NumeroCopie > 1) {
    InserisciConsecutivi(f);
  } else if (EditorInModifica()) {
    scritto = SalvaDati(f, true, false);
  } else if (ModoCancella) {
    scritto = CancellaElementoAttivo(f, false);
  }
  if (!scritto) {
    // Nothing was written: the window stays open with its values.
    SalvatoOk = false;
    return;
  }
  AnagraficaVariata = AnagraficaVariata || !ModoVisualizza;
  // The table is rebuilt after an insertion, or after a change that touched a key field; other
  // changes do not need it.
  if (a->DAT.AggiornareTabOk &&
      (ModoInserimento ||
       (ModoModifica && TestoChiaveRecord(a, RecordAttivo) != TestoChiaveIniziale)))
    CreaTabellaDaArchivio(a);
  // The window stays open for the next record: new codes are given, and the element just saved is
  // dropped so that the next one does not start from it.
  if (ModoInserimento && f.Opzioni().InserisciInSuccessione) {
    AssegnaCodiciNuovoRecord(f);
    ElementoAttivo = nullptr;
    f.MostraFoto(false);
    if (PaginaAttiva == 0) f.StringGridk2->setCurrentCell(0, 2);
    return;
  }
  f.accept();
}

void SalvaEContinua(TFormInser& f) {
  if (!SalvaDati(f, true, false)) return;
  // After an insertion RecordAttivo has been cleared, so it is read back from the element just
  // saved.
  if (ElementoAttivo != nullptr) RecordAttivo.s = TestoElemento(ElementoAttivo);
  SalvatoOk = true;
  AnagraficaVariata = true;
  f.AbilitaChiusura(false);
}

void AzzeraDatiEditor(TFormInser& f) {
  for (int riga = 0; riga < f.StringGridk2->rowCount(); ++riga) f.ImpostaValore(riga, QString());
  f.StringGridk1->Svuota(0, 0);
  f.StringGrid_Tab->Svuota(0, 0);
  f.AggiornaPagine();
  // Reset after the cells are emptied, so that emptying them does not count as the person's
  // change.
  DatiModificatiOk = false;
  FotoDaSalvareOk = false;
  f.AttivaGrigliaPagina(PaginaAttiva);
}

bool ChiusuraConsentita(TFormInser& f) {
  f.StringGridk2->ConcludiModifica();
  const int riga = f.RigaCorrente();
  // Text typed in the current cell counts as a change even if the cursor has not left it.
  if (riga >= 0 && EditorInModifica() && f.Valore(riga) != f.TestoIngresso) DatiModificatiOk = true;
  // Closes without a question when the main button is disabled, the mode does not write, or
  // neither data nor photo have changed.
  if (!f.PulsantePrincipaleAbilitato() || !EditorInModifica() ||
      (!DatiModificatiOk && !FotoDaSalvareOk))
    return true;
  // Yes closes only if the save succeeds, No closes and drops the changes, and another answer
  // keeps the window open.
  switch (ChiediSalvaModifiche()) {
    case RispostaSi:
      if (!SalvaDati(f, true, false)) return false;
      SalvatoOk = true;
      AnagraficaVariata = true;
      return true;
    case RispostaNo:
      return true;
    default:
      return false;
  }
}

// --- Linked areas.

void PrimaDiAreaCollegata() {
  // To be called before a linked area opens, paired with DopoAreaCollegata on return: it notes the
  // element's code, 0 for none, and makes the element the archive's current one.
  CodiceAttivo = ElementoAttivo != nullptr ? ElementoAttivo->CodiceInt : 0;
  if (ARCHATT != nullptr) ARCHATT->PElemtr = ElementoAttivo;
}

bool DopoAreaCollegata() {
  // A code that differs from the one noted means that the pointer no longer stands for the same
  // element.
  if (ElementoAttivo == nullptr || ElementoAttivo->CodiceInt == CodiceAttivo) return true;
  Avvisa(
      QStringLiteral("L’archivio è stato ricaricato, uscire immediatamente da questa "
                     "finestra senza salvare"));
  // With the pointers cleared, a save tried in modify mode ends in SalvaModifica's null-element
  // message instead of writing over another record.
  ElementoAttivo = nullptr;
  if (ARCHATT != nullptr) ARCHATT->PElemtr = nullptr;
  return false;
}

}  // namespace qo
