/*
 * Wires the record editor window's buttons and menu entries to their commands and keeps its
 * colours, photo, folder, notes, support and geometry panels up to date. Commands look up ARCHATT
 * and ElementoAttivo when they run, so they act on the archive and element active at that moment.
 * They read fields from the window's grids and write results back through ImpostaCampoNum, by
 * field number, or ImpostaCampoPosizione, by position in the archive. Linked windows run inside
 * AreaCollegata. Photo commands only raise FotoDaSalvareOk and FotoDaCancellareOk; the record's
 * picture file changes when SalvaModificheFoto runs.
 */
#include "registry/windows/record_editor_window_panels.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/files/red_light.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/placeholder.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_structure.h"
#include "registry/archive/registry_files.h"
#include "registry/archive/registry_names.h"
#include "registry/notes/record_notes.h"
#include "registry/places/tax_code_window.h"
#include "registry/services/mail_reference.h"
#include "registry/services/shell_services.h"
#include "registry/tables/control_helpers.h"
#include "registry/values/field_queries.h"
#include "registry/values/person_names.h"
#include "registry/windows/photo_panel.h"
#include "registry/windows/record_copies.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/record_panel_services.h"
#include "registry/windows/record_panels.h"
#include "registry/windows/record_values.h"
#include "registry/windows/search_groups.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace qo {

namespace {

// The support consultants named in the identification text of a call.
const QString Consulente1 = QStringLiteral("Assistenza");
const QString Consulente2 = QStringLiteral("Supporto");

// Falls back to the application palette when the configured number does not convert to a valid
// colour, so callers can use the result without checking it.
QColor ColoreFinestra() {
  const QColor c = ColoreDaNumero(ColoreFinestre);
  return c.isValid() ? c : QApplication::palette().color(QPalette::Window);
}

// Sets both palette roles because plain widgets paint with Window and text or list widgets with
// Base. Automatic filling is needed too: without it a child widget may leave its parent's
// background showing.
void ImpostaSfondo(QWidget* w, const QColor& colore) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, colore);
  p.setColor(QPalette::Base, colore);
  w->setPalette(p);
}

QString DataOra() {
  return AdessoPc().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// Gives an empty string when no user name is set, since left(1) accepts an empty text.
QString PrimaLetteraUtente() {
  return NomeUtenteAttivo.left(1);
}

// A linked area: the element's code remembered before, the archive-reloaded warning after; a
// routine of an area not built yet is told to the person as the main window tells it.
void AreaCollegata(const QString& caption, bool protetta, const std::function<void()>& area,
                   bool avvisa = true) {
  // Only a change of this counter during the call matters, so unavailable routines reached earlier
  // do not cause a message here.
  const quint64 prima = platform::NonCostruitiRaggiunti();
  if (protetta) PrimaDiAreaCollegata();
  area();
  if (protetta) DopoAreaCollegata();
  if (avvisa && platform::NonCostruitiRaggiunti() != prima)
    MostraTesto(QStringLiteral("«") + caption +
                QStringLiteral("»: funzione non disponibile in questa versione."));
}

// Either argument may be null, for commands that have only a menu entry or only a button. The
// action or button is also the context object, so Qt drops the connection when it is destroyed.
void Collega(QAction* azione, QToolButton* pulsante, const std::function<void()>& comando) {
  if (azione != nullptr) QObject::connect(azione, &QAction::triggered, azione, comando);
  if (pulsante != nullptr) QObject::connect(pulsante, &QToolButton::clicked, pulsante, comando);
}

}  // namespace

// --- Colours, photo and bar.

void AggiornaColoreArticolo(TFormInser& f) {
  // Colours the small panel from the article colour field, independently of the grid background
  // chosen in ApplicaColoriRecord. An archive without that field leaves the panel as it is.
  RecArchivio* a = ARCHATT;
  if (a == nullptr || !IndiceValido(a->DAT.iNcColArt, a->Arita)) return;
  const int riga = f.RigaPosizione(a->DAT.iNcColArt);
  // A field shown in the editor is read from its row, otherwise from StringGridk1. Field positions
  // start at one while the cells of StringGridk1 start at zero, hence the minus one; the same pair
  // of reads recurs below.
  const QString valore =
      riga >= 0 ? f.Valore(riga) : f.StringGridk1->Cella(0, a->DAT.iNcColArt - 1);
  const int n = NumeroColoreValore(valore);
  // Numbers up to 100 are not used as colours: they give the normal window colour.
  ImpostaSfondo(f.Panel4_Colr, n > 100 ? ColoreDaNumero(n) : ColoreFinestra());
}

// Picks one background for the editor grids in three steps: the record's own colour if the archive
// manages colours, then the expiry rule, which may replace it, and finally the archive's colour if
// the number is still 100 or less.
void ApplicaColoriRecord(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  if (a == nullptr) return;
  AggiornaColoreArticolo(f);
  const auto valore = [&f](int posizione) {
    const int riga = f.RigaPosizione(posizione);
    return riga >= 0 ? f.Valore(riga) : f.StringGridk1->Cella(0, posizione - 1);
  };
  int n = 0;
  if (a->DAT.GestColoreOk && IndiceValido(a->DAT.iNcColSfo, a->Arita))
    n = NumeroColoreValore(valore(a->DAT.iNcColSfo));
  const bool scadenza = a->DAT.GestScadenzaOk && IndiceValido(a->DAT.iNcScadenza, a->Arita);
  if (scadenza) {
    int g = 0, m = 0, y = 0;
    // Day, month and year are packed into one number that keeps the order of dates: days stay
    // below 35, and 31 + 12 * 35 = 451 stays below 500. Day 10 of month 3 of 2000 gives 10 + 105 +
    // 1000000 = 1000115. It serves for comparison, not for counting days. A missing or unreadable
    // date gives 0.
    const int chiave =
        LeggiData(PulisciTesto(valore(a->DAT.iNcScadenza)), g, m, y) ? g + m * 35 + y * 500 : 0;
    // Today's key uses the working date of the program, not the computer clock, and is moved
    // forward by the warning margin so that a record can be marked before it expires.
    const int oggi = GiornoLavoro + MeseLavoro * 35 + AnnoLavoro * 500 + a->DAT.ggAvvisoScadenza;
    // This is the position where ScriviTotaliSostegno writes the support summary, the fourth after
    // field 28. In the customers archive a "##" in that text is passed on to the expiry rule.
    const int marca = NumCampoAttivo(a, 28) + 4;
    const bool clienti = a->TipoArc7 == AClienti7 && IndiceValido(marca, a->Arita) &&
                         valore(marca).contains(QLatin1String("##"));
    n = ColoreSfondoRecord(n, true, oggi, chiave, clienti);
  }
  const QColor colore =
      n > 100 ? ColoreDaNumero(n) : ColoreDaNumero(ColoreArchivio(a->TipoArc7, true));
  // Page grids may not exist, so null entries are skipped. The viewport is what paints the cells,
  // and it is asked to redraw after the palette change.
  for (platform::Griglia* g : {f.StringGridk2, f.StringGrid_pg[1], f.StringGrid_pg[2],
                               f.StringGrid_pg[3], f.StringGrid_pg[4], f.StringGrid_pg[5]}) {
    if (g == nullptr) continue;
    QPalette p = g->palette();
    p.setColor(QPalette::Base, colore);
    g->setPalette(p);
    g->viewport()->update();
  }
}

// Hides the whole photo frame for archives that do not manage photos. Otherwise the frame is
// emptied when there is no active element or when display is switched off, so the previous
// record's picture does not remain.
void MostraFotoEditor(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  const bool gestite = a != nullptr && a->DAT.GestFotoOk;
  f.FrameVsFt1->setVisible(gestite);
  if (!gestite) return;
  const OpzioniCopieRecord o = f.OpzioniCopie();
  if (ElementoAttivo != nullptr && o.VisualizzaFoto)
    f.FrameVsFt1->LeggiFoto(a, ElementoAttivo, true, o.FotoSeconda);
  else
    f.FrameVsFt1->Svuota();
}

// Carries out the photo changes that the buttons only noted. Deleting comes first and cancels a
// pending save, so deletion wins if both flags are set. The file name depends on the second-photo
// option, so the option in force now decides which picture is touched.
void SalvaModificheFoto(TFormInser& f, const ELEM* elemento) {
  RecArchivio* a = ARCHATT;
  const OpzioniCopieRecord o = f.OpzioniCopie();
  if (FotoDaCancellareOk) {
    CancellaFileSeEsiste(NomeFileFoto(a, elemento, o.FotoSeconda));
    FotoDaSalvareOk = false;
  }
  // A picture hidden by "Visualizza la Foto" is not written.
  if (FotoDaSalvareOk && elemento != nullptr && o.VisualizzaFoto && f.FrameVsFt1->HaFoto())
    f.FrameVsFt1->SalvaFoto(NomeFileFoto(a, elemento, o.FotoSeconda));
  // Both flags are cleared even when nothing was written, so a pending change cannot reach the
  // next record.
  FotoDaSalvareOk = false;
  FotoDaCancellareOk = false;
}

void AggiornaBarraFatturato(TFormInser& f) {
  f.MostraBarraFatturato(CalcolaBarraFatturato(ARCHATT, ElementoAttivo));
}

// --- The archived-files folder.

namespace {

// Works out the folder of the record. With TpGestCartInCampo equal to 1 the path is the text of a
// field, daCampo becomes true and the result may be empty. Otherwise it is built under DirArchivi
// from the archive kind and the text of one field.
QString CartellaArchiviatiScheda(TFormInser& f, bool& daCampo) {
  RecArchivio* a = ARCHATT;
  daCampo = a->DAT.TpGestCartInCampo == 1;
  if (daCampo) return PulisciTesto(f.ValoreCampoNum(a->DAT.NcPrcCrt));
  QString tipo;
  switch (a->TipoArc7) {
    case AArticoli78:
      tipo = QStringLiteral("Articoli");
      break;
    case AClienti7:
      tipo = QStringLiteral("Clienti");
      break;
    case APersonale78:
      // This kind uses the archive's own name as the folder level, while the other kinds use a
      // fixed word.
      tipo = a->NOME_ARCH7;
      break;
    default:
      tipo = QStringLiteral("Fornitori");
      break;
  }
  // The mode chooses which field names the folder. Articles use field 2 for mode 2, field 3 for
  // mode 3 and field 1 otherwise; the other archives use 1, 10 and 8. A customer in mode 2
  // therefore gets File_Archiviati/Clienti/ followed by a name made from field 1.
  const int modo = a->DAT.TpGestCartInCampo;
  int numero = 0;
  if (ArticoliOk(a))
    numero = modo == 2 ? 2 : modo == 3 ? 3 : 1;
  else
    numero = modo == 2 ? 1 : modo == 3 ? 10 : 8;
  return PercorsoCompleto(DirArchivi,
                          QStringLiteral("File_Archiviati/") + tipo + QLatin1Char('/') +
                              NomeCartellaElemento(f.ValoreCampoNum(numero), ElementoAttivo));
}

// Opens the record's folder. A built path is created if it does not exist, while a path held in a
// field is used as written.
void ApriCartellaElemento(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  bool daCampo = false;
  QString cartella = CartellaArchiviatiScheda(f, daCampo);
  if (daCampo) {
    const int posizione = NumCampoAttivo(a, a->DAT.NcPrcCrt);
    if (!IndiceValido(posizione, a->Arita)) {
      MostraErrore(QStringLiteral("Campo \"Percorso cartella\" non definito"));
      return;
    }
    // An empty field asks for a folder and stores it without opening it; the next press opens it.
    // Cancelling, or choosing the archives folder itself, leaves the field alone.
    if (cartella.isEmpty()) {
      const QString scelta = ScegliCartella(DirArchivi, QStringLiteral("Cartella da associare"));
      if (scelta.isEmpty() || scelta == DirArchivi) return;
      f.ImpostaCampoPosizione(posizione, scelta);
      DatiModificatiOk = true;
      return;
    }
  } else if (!QDir().mkpath(cartella)) {
    MostraErrore(QStringLiteral("Impossibile creare la cartella ") + cartella);
    return;
  }
  AreaCollegata(QStringLiteral("Apri Cartella"), false, [&cartella] { EsploraCartella(cartella); });
  // The folder may have just been created, and the button's texts depend on whether it exists.
  AggiornaPulsanteCartella(f);
}

}  // namespace

// A path kept in a field counts as present without looking at the disk; only a built path is
// checked. The folder is not created here, so this can run on display.
void AggiornaPulsanteCartella(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  if (a == nullptr) return;
  bool daCampo = false;
  const QString cartella = CartellaArchiviatiScheda(f, daCampo);
  f.MostraPulsanteCartella(
      TestiPulsanteCartella(daCampo || QFileInfo(cartella).isDir(), NomeElementoConArticolo(a)));
}

// --- Notes.

namespace {

// Common entry for the notes commands and for the automatic opening. Without an active element it
// does nothing.
void ApriNote(TFormInser& f, const QString& aggiunta, bool automatico) {
  RecArchivio* a = ARCHATT;
  if (ElementoAttivo == nullptr || a == nullptr) return;
  // The key of the notes comes from row 2 for articles and from row 0 for the other archives.
  const QString chiave = f.Valore(ArticoliOk(a) ? 2 : 0);
  const QString flag = f.ValoreCampoNum(a->DAT.NcNote);
  // Opened by itself, the notes tell nothing when they are not available. A text to add goes
  // at the top of the notes, which then open for editing (action 101); otherwise they open as
  // they are (action 0).
  const int azione = aggiunta.isEmpty() ? 0 : 101;
  AreaCollegata(
      QStringLiteral("Note"), true,
      [&] {
        QString nuovo;
        // The notes field is rewritten only if the notes window reports success, the returned flag
        // differs from the old one and the archive has such a field, so merely looking at the
        // notes does not touch the record.
        if (MostraNoteAnagrafica(chiave, flag, aggiunta, automatico, azione,
                                 ElementoAttivo != nullptr ? ElementoAttivo->CodiceInt : 0, a,
                                 nuovo) &&
            nuovo != flag && a->DAT.NcNote > 0)
          f.ImpostaCampoNum(a->DAT.NcNote, nuovo);
      },
      !automatico);
}

}  // namespace

// Opens the notes by themselves when the notes field holds #A or #T, in either letter case.
// Nothing happens while a new record is being inserted.
void MostraNoteAutomatiche(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  if (a == nullptr || ElementoAttivo == nullptr || ModoInserimento || a->DAT.NcNote <= 0) return;
  const QString flag = f.ValoreCampoNum(a->DAT.NcNote).toUpper();
  if (flag.contains(QLatin1String("#A")) || flag.contains(QLatin1String("#T")))
    ApriNote(f, QString(), true);
}

// --- Support panel.

void AvviaCronoSostegno(TFormInser& f) {
  // The start time is the only base of the count. Calling this again starts a new count from zero.
  f.InizioCrono = AdessoPc();
  f.MinutiCrono = 0;
  f.Timer_Crono->start();
}

// The elapsed time is worked out from InizioCrono at each tick rather than added up, so ticks
// skipped while the panel is hidden lose nothing; MinutiCrono simply catches up at the next
// visible tick.
void TickCronoSostegno(TFormInser& f) {
  if (!f.isVisible() || !f.Panel_HotLine->isVisible()) return;
  const QDateTime adesso = AdessoPc();
  const qint64 secondi = f.InizioCrono.secsTo(adesso);
  // Shows the clock and then the elapsed time: a call begun at 10:00:00 reads "10:05:30 -
  // 00:05:30" after 330 seconds.
  f.Label_Crono->setText(adesso.time().toString(QStringLiteral("HH:mm:ss")) +
                         QStringLiteral(" - ") +
                         QTime(0, 0).addSecs(int(secondi)).toString(QStringLiteral("HH:mm:ss")));
  f.MinutiCrono = MinutiSostegno(secondi);
}

// Writes the support totals into the run of fields that follows field 28: 1 count, 2 time, 3 code,
// 4 summary, 5 to 13 the nine amounts, 14 a yes mark, 15 the M mark. Returns whether the code
// differs from the one held before, which HotLine uses to decide its last step.
bool ScriviTotaliSostegno(TFormInser& f, const TotaliHotLine& t) {
  RecArchivio* a = ARCHATT;
  const int base = NumCampoAttivo(a, 28);
  if (a == nullptr || !IndiceValido(base, a->Arita)) return false;
  const auto campo = [&f, base](int k) {
    const int riga = f.RigaPosizione(base + k);
    return riga >= 0 ? f.Valore(riga) : f.StringGridk1->Cella(0, base + k - 1);
  };
  // Positions past the end of the archive are skipped, so an archive with a shorter run of fields
  // receives only the totals it has room for.
  const auto scrivi = [&f, a, base](int k, const QString& v) {
    if (IndiceValido(base + k, a->Arita)) f.ImpostaCampoPosizione(base + k, v);
  };
  // Both comparisons must come before the writes below, which replace fields 2 and 3. The code is
  // compared for every type, even those that do not write it.
  const bool cambiati = PulisciTesto(campo(3)) != PulisciTesto(t.codice);
  const QString tempo = TempoSostegno(t.secondi);
  const bool tempoCambiato = PulisciTesto(campo(2)) != tempo;
  scrivi(1, QString::number(t.numero));
  scrivi(2, tempo);
  if (t.tipo == 5 || t.tipo == 6 || t.tipo == 9) {
    scrivi(3, t.codice);
    QString quindicesimo = campo(15);
    // Existing M letters are removed before one is put in front, so repeated updates do not pile
    // them up. RiepilogoHotLineEditor and SpeedButton_M take the mark away again.
    quindicesimo.remove(QLatin1Char('M'));
    scrivi(15, QLatin1Char('M') + quindicesimo);
  }
  scrivi(4, RiepilogoSostegno(t.secondi, t.secondiDisponibili, t.residuo));
  for (int k = 0; k < 9; ++k) {
    QString testo;
    FormattaNumero(2, true, testo, t.importi[std::size_t(k)]);
    scrivi(5 + k, PulisciTesto(testo));
  }
  if (t.tipo == 9) scrivi(14, QStringLiteral("> Si <"));
  // A missing reference date gets a fixed old one. A negative remainder overrides either with the
  // first of January of the working year.
  QString data = t.dataRiferimento.isEmpty() ? QStringLiteral("01/01/1999") : t.dataRiferimento;
  if (t.residuo < 0.0) data = QStringLiteral("01/01/") + QString::number(AnnoLavoro);
  f.ImpostaCampoNum(31, data);
  // Only a different support time marks the record as modified here; rewriting the other totals
  // does not set the flag at this point.
  if (tempoCambiato) DatiModificatiOk = true;
  return cambiati;
}

namespace {

// Opens the support window and, if it is confirmed, copies its totals into the record. The avvisa
// argument is false for the silent update made by AggiornaTotaliSostegno. Modes 0, 1 and 3 come
// from the buttons connected below.
void HotLine(TFormInser& f, int modo, bool daHotLine, bool avvisa = true) {
  RecArchivio* a = ARCHATT;
  const QString nome = f.ValoreCampoNum(1);
  // The type passed on depends on the text of field 1: 5 if it contains TELEFONATE in any letter
  // case, otherwise 6.
  const int tipo = nome.toUpper().contains(QLatin1String("TELEFONATE")) ? 5 : 6;
  QString codiceAuto;
  if (IndiceValido(a->DAT.NUMC_CODICE_AUT, a->Arita))
    codiceAuto = f.StringGridk1->Cella(0, a->DAT.NUMC_CODICE_AUT - 1);
  TotaliHotLine totali;
  bool confermato = false;
  AreaCollegata(
      QStringLiteral("Hot-Line"), false,
      [&] {
        confermato = ServiziPannelli().ApriHotLine(
            modo, tipo, f.ValoreCampoNum(25), NomeUtenteAttivo,
            IndiceValido(6, a->Arita) ? f.StringGridk1->Cella(0, 5) : QString(), codiceAuto,
            totali);
      },
      avvisa);
  if (!confermato) return;
  // The grid or pages are brought up to date before the totals are written, and the row current
  // after the writing is then validated.
  if (f.PagineInUso)
    f.AggiornaPagine();
  else
    f.StringGridk2->setCurrentCell(f.StringGridk2->rowCount() - 1, 2);
  const bool cambiati = ScriviTotaliSostegno(f, totali);
  const int riga = f.RigaCorrente();
  if (riga >= 0) ConvalidaRiga(f, riga, false, true, false);
  // In view mode the window's mode button is pressed after a confirmation from BitBtn_HotLine, or
  // after the other commands only if the code changed. Mode 3 leaves the mode alone, so a plain
  // refresh of totals does not switch it.
  if (ModoVisualizza && modo != 3 && (daHotLine || cambiati)) f.Button_Vis_Mod->click();
}

// Produces the support summary, printed or not according to stampa. When the service reports it as
// sent, the fifteenth support field gets today's date in front.
void RiepilogoHotLineEditor(TFormInser& f, bool stampa) {
  RecArchivio* a = ARCHATT;
  QString codiceAuto;
  if (IndiceValido(a->DAT.NUMC_CODICE_AUT, a->Arita))
    codiceAuto = f.StringGridk1->Cella(0, a->DAT.NUMC_CODICE_AUT - 1);
  const int base = NumCampoAttivo(a, 28);
  bool inviata = false;
  AreaCollegata(QStringLiteral("Ricerca nell'Hot Line"), false, [&] {
    // The element set for e-mail is cleared straight after the service returns, so that a later
    // message does not start from this record.
    ImpostaAnagraficaEmail(ElementoAttivo, a);
    inviata = ServiziPannelli().RiepilogoHotLine(
        codiceAuto, f.ValoreCampoNum(25),
        IndiceValido(6, a->Arita) ? f.StringGridk1->Cella(0, 5) : QString(), stampa,
        f.ValoreCampoNum(15), NomeUtenteAttivo);
    AzzeraAnagraficaEmail();
  });
  if (!inviata || !IndiceValido(base + 15, a->Arita)) return;
  QString quindicesimo = f.StringGridk1->Cella(0, base + 14);
  // The date goes in only if the text does not already begin with it, so a second sending on the
  // same day does not repeat it. The M mark is then dropped.
  const QString oggi = OggiPc().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('-');
  if (!quindicesimo.startsWith(oggi)) quindicesimo = oggi + quindicesimo;
  quindicesimo.remove(QLatin1Char('M'));
  f.ImpostaCampoPosizione(base + 15, quindicesimo);
  if (ModoVisualizza) f.Button_Vis_Mod->click();
}

// Puts the first 22 fields, the current date and time and the consultant's name on the clipboard
// as one text, replacing what was there.
void CopiaIdentificazione(TFormInser& f, const QString& consulente) {
  QStringList campi;
  for (int p = 1; p <= 22; ++p) campi << f.StringGridk1->Cella(0, p - 1);
  QApplication::clipboard()->setText(TestoIdentificazione(DataOra(), campi, consulente));
}

}  // namespace

// Mode 3 without messages: if the support window is not available, the update passes unnoticed.
void AggiornaTotaliSostegno(TFormInser& f) {
  HotLine(f, 3, false, false);
}

// --- Geometry.

void RipristinaGeometriaEditor(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  const QString chiave = f.objectName() + QLatin1Char('-') + QString::number(a ? a->NUMARCH : 0);
  int larghezza = 0, altezza = 0, alto = 0, sinistra = 0, pannello = 0;
  f.GeoLetta = LeggiPosizioneFormValore(chiave, larghezza, altezza, alto, sinistra, pannello);
  const QRect schermo =
      f.screen() != nullptr ? f.screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  // A stored size below 300 by 150 is treated as missing and the defaults are used, position
  // included.
  if (!f.GeoLetta || larghezza < 300 || altezza < 150) {
    // On a screen 1024 wide, 93 per cent is 952, which the limit brings down to 799; centred, the
    // window starts at 112.
    larghezza = std::clamp(schermo.width() * 93 / 100, 639, 799);
    const int righe = f.StringGridk2->rowCount();
    const bool minimo = a != nullptr && !a->DAT.GestFotoOk && a->DAT.TpVisHelpIns <= 0;
    // The height follows the number of rows, up to 90 per cent of the screen. Twenty rows of
    // height 20 need 20 * 21 + 73 = 493, which is raised to 504 unless the archive has neither
    // photos nor help, where 392 is the floor.
    altezza =
        std::min(righe * (f.StringGridk2->AltezzaRighe() + 1) + 73, schermo.height() * 90 / 100);
    altezza = std::clamp(altezza, minimo ? 392 : 504, std::max(schermo.height() - 33, 392));
    sinistra = schermo.left() + (schermo.width() - larghezza) / 2;
    alto = schermo.top() + (schermo.height() - altezza) / 2;
    pannello = 0;
  }
  // The side panel takes 36.25 per cent of the width when none is stored or the stored one is too
  // narrow: 799 gives 289.
  if (pannello < 260) pannello = larghezza * 3625 / 10000;
  // The side panel is never narrower than its captions need.
  const int minimoPannello = std::max(260, f.Panel2->minimumSizeHint().width());
  pannello = std::max(pannello, minimoPannello);
  f.GeoLarghezza = larghezza;
  f.GeoAltezza = altezza;
  f.GeoAlto = alto;
  f.GeoSinistra = sinistra;
  f.GeoPannello = pannello;
  f.resize(larghezza, altezza);
  f.move(sinistra, alto);
  f.Panel2->setMinimumWidth(minimoPannello);
  // The remaining width goes to the left part, with at least 100 pixels so that a wide panel
  // cannot squeeze it to nothing.
  if (auto* divisore = f.findChild<QSplitter*>(QStringLiteral("Splitter1")))
    divisore->setSizes({std::max(larghezza - pannello, 100), pannello});
}

void SalvaGeometriaEditor(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  // Must be built exactly as in RipristinaGeometriaEditor, otherwise the saved values would not be
  // found again.
  const QString chiave = f.objectName() + QLatin1Char('-') + QString::number(a ? a->NUMARCH : 0);
  SalvaPosizioneFormValore(chiave, f.width(), f.height(), f.y(), f.x(), f.GeoLarghezza,
                           f.GeoAltezza, f.GeoAlto, f.GeoSinistra, f.GeoPannello, f.Panel2->width(),
                           1.0, 1.0);
}

// --- The commands.

QString FileHelpCampo(const RecArchivio* a, const INF_CAMPI& c) {
  const QString file = PercorsoHelp(PulisciTesto(c.NFINF) + QStringLiteral(".rtf"));
  if (!PulisciTesto(c.NFINF).isEmpty() && platform::EsisteFile(file)) return file;
  QString catalogo;
  CercaNomeCampoPredefinito(a, c.NomeCampo, catalogo);
  return PercorsoHelp(PrefissoTabellaCampo(a->TipoArc7, catalogo, QString(), false) +
                      QStringLiteral(".rtf"));
}

// Call it once for each window: these connections are not unique, so a second call would run every
// command twice.
void CollegaComandiPannelli(TFormInser& f) {
  // The commands outlive this function, so they keep a copy of this pointer instead of referring
  // to the local variables.
  TFormInser* pf = &f;
  // Notes, or the sizes-and-colours variants while inserting an article.
  const auto note = [pf] {
    if (ModoTaglieColori(*pf)) {
      InserisciTaglieColori(*pf);
      return;
    }
    ApriNote(*pf, QString(), false);
  };
  Collega(f.Note1, f.ToolButton13, note);
  QObject::connect(f.BitBtn_Note, &QPushButton::clicked, &f, note);
  QObject::connect(f.Button_DtNote, &QPushButton::clicked, &f, [pf] {
    // The stamp is date and time, a hyphen and the user's initial. Being a non-empty text, it
    // makes ApriNote open the notes for editing with the stamp on top.
    ApriNote(*pf, DataOra() + QLatin1Char('-') + PrimaLetteraUtente(), false);
  });

  const auto estrattoConto = [pf] {
    AreaCollegata(QStringLiteral("Estratto Conto"), true, [] {
      ServiziPannelli().ApriEstrattoConto(ARCHATT, ElementoAttivo, EditorInModifica(),
                                          DatoEstrattoConto, true);
    });
  };
  Collega(f.EstrattoConto1, nullptr, estrattoConto);
  QObject::connect(f.BitBtn_EC, &QPushButton::clicked, &f, estrattoConto);

  Collega(f.ModificaScadenze1, f.ToolButton_Scad, [pf] {
    RecArchivio* a = ARCHATT;
    // Customers are part 1, suppliers part 2 and other archives 0. Articles pass no name, so the
    // schedule is not tied to one.
    const int parte = a->TipoArc7 == AClienti7 ? 1 : a->TipoArc7 == AFornitori7 ? 2 : 0;
    const QString nome = ArticoliOk(a) ? QString() : pf->ValoreCampoNum(1);
    AreaCollegata(QStringLiteral("Modifica Scadenze"), false, [&] {
      ImpostaAnagraficaEmail(ElementoAttivo, a);
      ServiziPannelli().ApriScadenzarioNome(true, true, false, nome, parte, 0);
      AzzeraAnagraficaEmail();
    });
  });

  Collega(f.ComponiEmail1, f.ToolButton_Email, [pf] {
    RecArchivio* a = ARCHATT;
    // An archive without an e-mail field still opens the window, with an empty address.
    const QString indirizzo = IndiceValido(a->DAT.iNcEmail, a->Arita)
                                  ? pf->StringGridk1->Cella(0, a->DAT.iNcEmail - 1)
                                  : QString();
    AreaCollegata(QStringLiteral("Componi Email"), true, [&] {
      ServiziPannelli().ApriFinestraEmail(PulisciTesto(indirizzo), QString(), QString(), a,
                                          ElementoAttivo, 0, QString());
    });
  });

  QObject::connect(f.ToolButton15, &QToolButton::clicked, &f, [pf] {
    RecArchivio* a = ARCHATT;
    const QString indirizzo = IndiceValido(a->DAT.iNcEmail, a->Arita)
                                  ? pf->StringGridk1->Cella(0, a->DAT.iNcEmail - 1)
                                  : QString();
    AreaCollegata(QStringLiteral("Word Interno"), true,
                  [&] { ServiziPannelli().ApriEditorTesti(PulisciTesto(indirizzo)); });
  });

  Collega(f.LettereDocumenti1, f.ToolButton18, [pf] {
    // Saving is offered only when there are changes and the save button is usable. Refusing does
    // not stop the command: the letters open anyway. isHidden is used because it tells whether the
    // button itself was hidden, whatever the state of its parents.
    if (DatiModificatiOk && !pf->ToolButton_sav->isHidden() && pf->ToolButton_sav->isEnabled() &&
        Conferma(QStringLiteral("Salvare i dati per poterli utilizzare nelle Lettere/Documenti")))
      SalvaEContinua(*pf);
    AreaCollegata(QStringLiteral("Lettere e Documenti"), true, [] {
      ServiziPannelli().ApriLettereDocumenti(ARCHATT, true, false, false, false, true);
    });
  });

  QObject::connect(f.ToolButton24, &QToolButton::clicked, &f, [] {
    // The current element must be selected before the labels are printed, since the printing call
    // receives the archive and not the element.
    SelezionaElementoCorrente(ARCHATT);
    AreaCollegata(QStringLiteral("Etichette"), true, [] {
      ServiziPannelli().StampaEtichette(ARCHATT, true, false, false, true, false);
    });
  });

  QObject::connect(f.ToolButton19, &QToolButton::clicked, &f, [pf] {
    // Prints the grid of the page in front, or the main grid when no page is active or its grid
    // does not exist.
    const platform::Griglia* griglia =
        PaginaAttiva > 0 && pf->StringGrid_pg[std::size_t(PaginaAttiva)] != nullptr
            ? pf->StringGrid_pg[std::size_t(PaginaAttiva)]
            : pf->StringGridk2;
    QString titolo;
    TitoloStampa(QStringLiteral("Dati Anagrafica"), titolo);
    // The help text goes with the print only when the fourth choice of the help group is showing.
    const QString note =
        pf->RadioGroup_Help->ItemIndex() == 3 ? pf->RichEdit_Help->toPlainText() : QString();
    const TabellaTesto campi = TabellaDaGriglia(*griglia);
    AreaCollegata(QStringLiteral("Stampa"), false, [&] {
      ImpostaAnagraficaEmail(ElementoAttivo, ARCHATT);
      ServiziPannelli().AnteprimaGrigliaRecord(campi, titolo, note);
      AzzeraAnagraficaEmail();
    });
  });

  QObject::connect(f.ToolButton23, &QToolButton::clicked, &f, [pf] {
    // Field 1 goes in the first argument for an article and in the second for the other archives;
    // the unused one stays empty.
    const bool articoli = ArticoliOk(ARCHATT);
    const QString valore = pf->ValoreCampoNum(1);
    AreaCollegata(QStringLiteral("Analisi P. Nota Magazzino"), true, [&] {
      ServiziPannelli().VisualizzaMovimentiArticolo(articoli ? valore : QString(),
                                                    articoli ? QString() : valore, 0);
    });
  });

  QObject::connect(f.ToolButton6, &QToolButton::clicked, &f, [pf] {
    const QuantitaArticolo q{pf->ValoreCampoNum(22), pf->ValoreCampoNum(49), pf->ValoreCampoNum(47),
                             pf->ValoreCampoNum(68), pf->ValoreCampoNum(3)};
    AreaCollegata(QStringLiteral("Visualizza Q.tà Disponibile"), false,
                  [&] { ServiziPannelli().RiepilogoQuantita(q); });
  });

  QObject::connect(f.ToolButton_TabPrz, &QToolButton::clicked, &f, [pf] {
    RecArchivio* a = ARCHATT;
    if (ArticoliOk(a)) {
      AreaCollegata(QStringLiteral("Visualizza Griglia"), true, [&] {
        auto& tabellaPrezzi = ServiziPannelli().TabellaPrezzi;
        // One table for each article: the one numbered by its internal code, only shown.
        if (TabellaPrezziUnicaOk) {
          if (ElementoAttivo != nullptr)
            tabellaPrezzi(ElementoAttivo->CodiceInt, pf->ValoreCampoNum(1), pf->ValoreCampoNum(3),
                          0);
          return;
        }
        // The table the field names, where another may be chosen: its number is stored.
        const QString corrente = pf->StringGridk1->Cella(0, a->DAT.iNcTabPrz - 1);
        // A text that is not a number becomes 0. Comparing with this number rather than with the
        // text means that keeping the same table leaves the field untouched.
        const int numero = PulisciTesto(corrente).toInt();
        const int nuovo = tabellaPrezzi(numero, pf->ValoreCampoNum(1), pf->ValoreCampoNum(3), 1);
        if (nuovo != numero) pf->ImpostaCampoPosizione(a->DAT.iNcTabPrz, QString::number(nuovo));
      });
      return;
    }
    // Field numbers start at zero, and zero means nothing to store, so the service may fill fewer
    // than three pairs.
    std::array<int, 3> campi{};
    std::array<QString, 3> valori;
    bool confermato = false;
    AreaCollegata(QStringLiteral("Visualizza Tabella Vuoti"), true, [&] {
      confermato = ElementoAttivo != nullptr &&
                   ServiziPannelli().TabellaVuoti(a->TipoArc7 == AClienti7, EditorInModifica(),
                                                  ElementoAttivo->CodiceInt, campi, valori);
    });
    if (!confermato) return;
    for (std::size_t i = 0; i < 3; ++i)
      if (campi[i] > 0) pf->ImpostaCampoNum(campi[i], valori[i]);
    // The values confirmed in the empties table are saved at once, without waiting for the save
    // button.
    SalvaEContinua(*pf);
  });

  QObject::connect(f.ToolButton_LixCat, &QToolButton::clicked, &f, [pf] {
    const int codice = ElementoAttivo != nullptr ? ElementoAttivo->CodiceInt : 0;
    const QString nome = pf->ValoreCampoNum(1);
    AreaCollegata(QStringLiteral("Listini per Categorie"), false,
                  [&] { ServiziPannelli().ListinoPerCategorie(codice, nome); });
  });

  QObject::connect(f.ToolButton22, &QToolButton::clicked, &f, [pf] {
    RecArchivio* a = ARCHATT;
    // The present accounts are handed over as the starting choice, and the field changes only on
    // confirmation.
    const QString correnti = pf->StringGridk1->Cella(0, a->DAT.iNcRegPnot - 1);
    QString conti;
    bool confermato = false;
    AreaCollegata(QStringLiteral("Conti di Prima Nota"), false, [&] {
      confermato =
          ServiziPannelli().ContiPrimaNotaFornitore(a, correnti, pf->ValoreCampoNum(1), conti);
    });
    if (confermato) pf->ImpostaCampoPosizione(a->DAT.iNcRegPnot, conti);
  });

  QObject::connect(f.BitBtnCatRic, &QPushButton::clicked, &f, [pf] {
    RecArchivio* a = ARCHATT;
    // The choice is made even if the archive has no category field; its result is then dropped.
    // The chosen path arrives through the global PercorsoGruppoScelto.
    if (ScegliGruppoRicerca(a->NUMARCH, a->TipoArc7, true, false, true, false) > 0 &&
        IndiceValido(a->DAT.iNcCatRic, a->Arita))
      pf->ImpostaCampoPosizione(a->DAT.iNcCatRic, PercorsoGruppoScelto);
  });

  // The same button updates the bar code for an article and works out the tax code for a person.
  const auto codiceFiscale = [pf] {
    RecArchivio* a = ARCHATT;
    if (ArticoliOk(a)) {
      AggiornaCodiceBarre(*pf);
      return;
    }
    QString secondo = pf->ValoreCampoNum(2);
    // A leading "DI ", in any letter case, is cut before the names are split: "di Mario" becomes
    // "Mario".
    if (secondo.toUpper().startsWith(QLatin1String("DI "))) secondo = secondo.mid(3);
    QString cognome, nome;
    DividiNomeCognome(pf->ValoreCampoNum(1), secondo, cognome, nome);
    QString luogo = pf->ValoreCampoNum(73);
    // The place in field 73 comes first, and field 4 stands in when it is blank. Suppliers pass no
    // birth date.
    if (TestoVuoto(luogo)) luogo = pf->ValoreCampoNum(4);
    const QString nascita = a->TipoArc7 == AFornitori7 ? QString() : pf->ValoreCampoNum(72);
    const QString corrente = pf->ValoreCampoNum(10);
    QString risultato = corrente;
    AreaCollegata(QStringLiteral("Calcolo Codice Fiscale"), false, [&] {
      risultato = ApriCalcoloCodiceFiscale(cognome, nome, luogo, EditorInModifica(), nascita,
                                           pf->ValoreCampoNum(8), corrente);
    });
    // In view mode the calculation can be consulted but its result is not stored.
    if (EditorInModifica() && risultato != corrente) pf->ImpostaCampoNum(10, risultato);
  };
  Collega(f.CalcoloCodiceFiscale1, f.ToolButton12, codiceFiscale);

  QObject::connect(f.InformazioniCampo1, &QAction::triggered, &f, [pf] {
    RecArchivio* a = ARCHATT;
    // The row on screen is turned back into a position in the archive, because field data is kept
    // by position and a page may show only some fields.
    const int posizione = pf->PosizioneRiga(pf->RigaCorrente());
    if (!IndiceValido(posizione, a->Arita)) return;
    const INF_CAMPI& c = a->DatiCampi[std::size_t(posizione)];
    const QString file = FileHelpCampo(a, c);
    AreaCollegata(QStringLiteral("Informazioni sul Campo"), false, [&] {
      ServiziPannelli().MostraTestoRtf(QStringLiteral("Help campo: ") + c.NomeCampo, file, 0);
    });
  });

  Collega(f.VisualizzaHelp1, f.ToolButton17, [] { ApriHelp(PaginaHelp); });
  Collega(f.ApriCartella1, f.ToolButton20, [pf] { ApriCartellaElemento(*pf); });

  // Photos.
  QObject::connect(f.Button_Ins_Foto, &QPushButton::clicked, &f, [pf] {
    const QString file = platform::Porta().ScegliFileDaAprire(
        QStringLiteral("Foto"),
        pf->CartellaUltimaFoto.isEmpty() ? CartellaArchivi() : pf->CartellaUltimaFoto,
        QStringLiteral("All (*.jpg *.jpeg);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    if (file.isEmpty()) return;
    // The folder is remembered even if the file turns out unreadable, so the next choice starts
    // from there.
    pf->CartellaUltimaFoto = QFileInfo(file).absolutePath();
    if (!pf->FrameVsFt1->LeggiFotoDaFile(file)) {
      MostraErrore(QStringLiteral("Il file ") + QFileInfo(file).fileName() +
                   QStringLiteral(" non contiene un'immagine: la foto non è stata cambiata"));
      // A failed reading may have disturbed the frame, so the record's photo is shown again.
      MostraFotoEditor(*pf);
      return;
    }
    pf->FrameVsFt1->CentraFoto();
    FotoDaSalvareOk = true;
    // A new picture withdraws an earlier request to delete; otherwise SalvaModificheFoto would
    // delete the file and skip the saving.
    FotoDaCancellareOk = false;
  });
  QObject::connect(f.Button_Carica_Foto, &QPushButton::clicked, &f, [pf] {
    const QImage immagine = QApplication::clipboard()->image();
    if (immagine.isNull()) {
      Avvisa(QStringLiteral("L’immagine contenuta negli appunti non è compatibile"));
      return;
    }
    pf->FrameVsFt1->MostraImmagine(immagine);
    FotoDaSalvareOk = true;
    FotoDaCancellareOk = false;
  });
  QObject::connect(f.Button1_Copia_Foto, &QPushButton::clicked, &f, [pf] {
    if (pf->FrameVsFt1->HaFoto()) QApplication::clipboard()->setImage(pf->FrameVsFt1->Immagine());
  });
  QObject::connect(f.Button2_Canc_Foto, &QPushButton::clicked, &f, [pf] {
    pf->FrameVsFt1->Svuota();
    // Only the frame is emptied now. The file stays on disk until SalvaModificheFoto runs, so
    // leaving without saving keeps it.
    FotoDaCancellareOk = true;
  });
  QObject::connect(f.Button1_Zoom_Foto, &QPushButton::clicked, &f, [pf] {
    if (!pf->FrameVsFt1->HaFoto()) return;
    const QString temporanea = NomeFotoTemporanea();
    // The viewer works on a temporary copy, and opens only if the copy was written, so a picture
    // not yet saved can be enlarged too.
    if (pf->FrameVsFt1->SalvaFoto(temporanea)) VisualizzaFoto(temporanea);
  });
  QObject::connect(f.Button_Poly, &QPushButton::clicked, &f, [pf] {
    const QString file = PulisciTesto(pf->ValoreCampoNum(ARCHATT->DAT.NcPrcCrt));
    if (!platform::EsisteFile(file) || !pf->FrameVsFt1->LeggiFotoDaFile(file)) return;
    FotoDaSalvareOk = true;
    PremiPulsantePrincipale(*pf);
  });
  // Both options change which picture should be seen, so either one reloads the frame.
  for (QCheckBox* c : {f.CheckBox_Foto2, f.CheckBox_VisFoto})
    QObject::connect(c, &QCheckBox::toggled, &f, [pf] { MostraFotoEditor(*pf); });
  // The two boxes drive each other without looping, because setChecked emits toggled only when the
  // state really changes.
  QObject::connect(f.CheckBox_VisFoto, &QCheckBox::toggled, f.FrameVsFt1->CheckBox_VisFoto,
                   &QCheckBox::setChecked);
  QObject::connect(f.FrameVsFt1->CheckBox_VisFoto, &QCheckBox::toggled, f.CheckBox_VisFoto,
                   &QCheckBox::setChecked);

  // Colours.
  QObject::connect(f.BitBtn_Colr, &QPushButton::clicked, &f, [pf] {
    RecArchivio* a = ARCHATT;
    const int posizione = a->DAT.iNcColSfo;
    if (!IndiceValido(posizione, a->Arita)) return;
    const QString corrente = pf->StringGridk1->Cella(0, posizione - 1);
    // A field with no colour starts the choice from 0 instead of a negative number.
    const int colore = ScegliColore(std::max(NumeroColoreValore(corrente), 0));
    if (colore < 0) {
      MostraErrore(QStringLiteral("Colore selezionato errato"));
      return;
    }
    QString testo = corrente;
    // Only the part from the last " #" is replaced, so the description survives: "Rosso #255" with
    // the new colour 128 becomes "Rosso #128".
    const int cancelletto = testo.lastIndexOf(QStringLiteral(" #"));
    if (cancelletto >= 0) testo = testo.left(cancelletto);
    pf->ImpostaCampoPosizione(posizione,
                              PulisciTesto(testo) + QStringLiteral(" #") + QString::number(colore));
    ApplicaColoriRecord(*pf);
  });

  // Support panel.
  QObject::connect(f.Timer_Crono, &QTimer::timeout, &f, [pf] { TickCronoSostegno(*pf); });
  QObject::connect(f.BitBtn_HotLine, &QPushButton::clicked, &f, [pf] { HotLine(*pf, 1, true); });
  QObject::connect(f.Button_RicHot, &QPushButton::clicked, &f, [pf] { HotLine(*pf, 0, false); });
  QObject::connect(f.Button_AggHot, &QPushButton::clicked, &f, [pf] { HotLine(*pf, 3, false); });
  QObject::connect(f.Button_StatHot, &QPushButton::clicked, &f,
                   [pf] { RiepilogoHotLineEditor(*pf, false); });
  QObject::connect(f.Button_StRiep, &QPushButton::clicked, &f,
                   [pf] { RiepilogoHotLineEditor(*pf, true); });
  QObject::connect(f.SpeedButton_M, &QPushButton::clicked, &f, [pf] {
    RecArchivio* a = ARCHATT;
    const int posizione = NumCampoAttivo(a, 28) + 15;
    if (!IndiceValido(posizione, a->Arita)) return;
    const QString vecchio = pf->StringGridk1->Cella(0, posizione - 1);
    QString nuovo = vecchio;
    nuovo.remove(QLatin1Char('M'));
    // Without an M there is nothing to take away, and returning here also avoids pressing the mode
    // button for no change.
    if (nuovo == vecchio) return;
    pf->ImpostaCampoPosizione(posizione, nuovo);
    if (ModoVisualizza) pf->Button_Vis_Mod->click();
  });
  QObject::connect(f.BitBtn_Scad, &QPushButton::clicked, &f, [pf] {
    // The stamp is followed by the support phrase and a space, ready for the person to continue
    // writing.
    ApriNote(*pf,
             DataOra() + QLatin1Char('-') + PrimaLetteraUtente() + QLatin1Char(' ') +
                 FraseAssistenza + QLatin1Char(' '),
             false);
  });
  QObject::connect(f.BitBtn_ScadAss, &QPushButton::clicked, &f, [pf] {
    ApriNote(*pf,
             DataOra() + QLatin1Char('-') + PrimaLetteraUtente() + QLatin1Char(' ') +
                 FraseAssistenza + QStringLiteral("  >>> IN SCADENZA <<< "),
             false);
  });
  QObject::connect(f.Button_Passa, &QPushButton::clicked, &f, [pf] {
    // Leaves the internal code of the active element in a one-line file in the archives folder,
    // then closes the window or, with unsaved changes, presses the main button. If the file cannot
    // be written the window stays open.
    if (ElementoAttivo == nullptr) return;
    const QString file = PercorsoCompleto(DirArchivi, QStringLiteral("_PassTelFil.dat"));
    QString errore;
    if (!platform::SalvaRigheTesto(file, {QString::number(ElementoAttivo->CodiceInt)}, &errore)) {
      ErroreConSuffisso(QStringLiteral("Impossibile salvare il file"),
                        QStringLiteral(" -> ") + file);
      return;
    }
    if (DatiModificatiOk && EditorInModifica())
      PremiPulsantePrincipale(*pf);
    else
      pf->close();
  });
  QObject::connect(f.SpeedButton_Rosso, &QPushButton::clicked, &f, [pf] {
    // The second step runs only if the first succeeds, and the button disappears only after both,
    // so a failed attempt can be repeated.
    if (!AccendiSemaforoRosso() || !AggiungiSemaforoRosso(pf->Valore(0))) return;
    pf->SemaforoRossoAcceso = true;
    pf->SpeedButton_Rosso->hide();
  });
  QObject::connect(f.Button_CopiaTel1, &QPushButton::clicked, &f,
                   [pf] { CopiaIdentificazione(*pf, Consulente1); });
  QObject::connect(f.Button_CopiaTel2, &QPushButton::clicked, &f,
                   [pf] { CopiaIdentificazione(*pf, Consulente2); });
  // The phrase is taken on Return or when the box loses focus, not at each key. It is shared, so
  // the two expiry notes above use the latest text.
  QObject::connect(f.Edit_FraseHotLine, &QLineEdit::editingFinished, &f,
                   [pf] { FraseAssistenza = pf->Edit_FraseHotLine->text(); });
}

}  // namespace qo
