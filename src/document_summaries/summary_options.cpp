/*
 * Prepares the starting values of the summary options dialog and turns the values it ends with
 * into a selection and a set of view options. DatiRiepDtIniziali fills the record from the type's
 * parameters, the last-used values and OpzioniRiep; ConcludiSceltaRiepilogo checks the edited
 * record and builds the result. The detail filters go through the pair FiltriDettaglioIniziali and
 * LeggiFiltriDettaglio, one for each direction. Type parameters are globals that hold one type at
 * a time, so they must be loaded before the values that depend on them are read. Titles, captions,
 * help pages and range sizes are chosen here too.
 */
#include "document_summaries/summary_options.h"

#include <QFileInfo>

#include <optional>

#include "document_summaries/document_summaries.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"

namespace qo {

OpzioniRiepilogo OpzioniRiep;
// Must stay defined before StoricoValoriRicerca, which copies it during start-up: objects in one
// source file are initialised in the order of their definitions.
const QString StoricoValoriRicercaIniziale =
    QStringLiteral("< CAMPO VUOTO >|< CAMPO NON VUOTO >|RIBA");
QString StoricoValoriRicerca = StoricoValoriRicercaIniziale;

// Puts the two session globals back to their starting values. Choices kept in the last-used values
// file are not touched, so the next dialog still opens with those.
void AzzeraStatoOpzioniRiepilogo() {
  OpzioniRiep = OpzioniRiepilogo();
  StoricoValoriRicerca = StoricoValoriRicercaIniziale;
}

// A mode or electronic sub-mode without a page gives an empty string, as RiepilogoDatiPec does.
QString PaginaHelpRiepilogo(int modo, int tipo) {
  const bool vendita = DocDiVendita(tipo);
  switch (modo) {
    case RiepilogoIncassi:
      return vendita ? QStringLiteral("vendite\\registra_incassi.html")
                     : QStringLiteral("acquisti\\registra_pagamenti.html");
    case RiepilogoDocumenti:
      switch (tipo) {
        case 1:
          return QStringLiteral("vendite\\riepilogo_fatture.html");
        case 2:
          return QStringLiteral("vendite\\riepilogo_ddt.html");
        case 3:
          return QStringLiteral("vendite\\riepilogo_ordine.html");
        case 4:
          return QStringLiteral("vendite\\riepilogo_preventivi.html");
        case 5:
          return QStringLiteral("acquisti\\riepilogo_fat_ac.html");
        case 6:
          return QStringLiteral("acquisti\\riepilogo_ddt_ac.html");
        // Type 7 comes here, and so does a type number not listed above.
        default:
          return QStringLiteral("acquisti\\riepilogo_ordine_forn.html");
      }
    case RiepilogoRegistroIva:
      return vendita ? QStringLiteral("vendite\\registro_vendite.html")
                     : QStringLiteral("acquisti\\registro_acquisti.html");
    case RiepilogoElettronici:
      // AzioneFE is tested before SottoModoFE, so signing or sending by PEC wins whatever sub-mode
      // is set. TitoloRiepilogo uses the same precedence; keep the two in step.
      if (AzioneFE == 1) return QStringLiteral("vendite\\firma_digitale.html");
      if (AzioneFE == 2) return QStringLiteral("vendite\\invia_doc_pec.html");
      switch (SottoModoFE) {
        case 0:
          return QStringLiteral("vendite\\archiviazione_fatture_pa.html");
        case 1:
          return vendita ? QStringLiteral("vendite\\esporta_commercialista.html")
                         : QStringLiteral("acquisti\\esporta_commercialista_ac.html");
        case 2:
          return QStringLiteral("vendite\\riepilogo_dati_sdi.html");
        case 3:
          return QStringLiteral("vendite\\invio_file_zip.html");
        default:
          return QString();
      }
    case RiepilogoContabilizzaFE:
      return QStringLiteral("vendite\\contabilizza_fattura_el.html");
    default:
      return QString();
  }
}

// The last number picks a row of five sizes and the slot picks the column. With ultimo 450 the row
// is 5, 15, 30, 50, 100, so slot 3 gives 15. The limits are exclusive: 300 still belongs to the
// smallest row, 301 to the next.
int AmpiezzaIntervalloRapido(int slot, int ultimo) {
  int valori[5];
  if (ultimo > 10000) {
    valori[0] = 20, valori[1] = 50, valori[2] = 200, valori[3] = 1000, valori[4] = 3000;
  } else if (ultimo > 1500) {
    valori[0] = 10, valori[1] = 30, valori[2] = 100, valori[3] = 200, valori[4] = 5000;
  } else if (ultimo > 300) {
    valori[0] = 5, valori[1] = 15, valori[2] = 30, valori[3] = 50, valori[4] = 100;
  } else {
    // Up to 100 documents the last three sizes shrink: slot 4 gives 15 for ultimo 80 but 20 for
    // ultimo 200.
    const bool pochi = ultimo <= 100;
    valori[0] = 5, valori[1] = 10, valori[2] = pochi ? 15 : 20, valori[3] = pochi ? 20 : 30,
    valori[4] = pochi ? 30 : 50;
  }
  // Slots 2 to 5 map to indexes 0 to 3. Slot 6, and a slot outside the expected range, takes the
  // last size, so the array is never read out of bounds.
  return slot >= 2 && slot <= 5 ? valori[slot - 2] : valori[4];
}

int NumeroCampiRicercaRiepilogo(int tipo) {
  return tipo == 1 ? 62 : tipo == 5 ? 61 : 52;
}

void IntervalloNumeriPredefinito(int tipo, int anno, int serie, int modo, bool ricerca,
                                 bool piuBollettari, int& da, int& a) {
  if (piuBollettari) {
    a = NessunLimiteRiepilogo;
  } else {
    // Without a number file there is no document yet: the upper number is 0.
    const std::optional<int> prossimo = ProssimoNumeroDoc(tipo, anno, serie);
    // The test of prossimo comes first and also guards the dereference below. The next number
    // alone is not enough, the NID file must exist as well. A next number of 251 gives an upper
    // number of 250; an existing file gives at least 1.
    const bool letto =
        prossimo && QFileInfo::exists(NomeFileDoc(tipo, anno, serie, QStringLiteral("NID"), false));
    a = letto ? LimitaValore(std::max(*prossimo - 1, 1), 0, NessunLimiteRiepilogo) : 0;
  }
  // The range size and the initial states are the current type's: load them again, the
  // last type loaded may be another one.
  CaricaParamDoc(tipo, serie, NomeFileSysDoc(tipo, serie));
  // From here da is valid for the early return too. The parameters above are loaded even when that
  // return is taken, because callers read other values of the type afterwards.
  da = 1;
  if (modo != RiepilogoDocumenti || ricerca || piuBollettari || IntervalloRiepilogo == 0) return;
  // A positive n counts back from the last number: a = 250 and n = 50 give 201, so 201 to 250 is
  // 50 numbers. A negative n is a fixed first number: -120 gives 120, or 80 when the last number
  // is only 80.
  const int n = IntervalloRiepilogo;
  // The lower bound wins over the upper one (an upper number of 0 still gives 1).
  da = std::max(std::min(n > 0 ? a - n + 1 : -n, a), 1);
}

// Overwrites the parameters of whichever type was loaded before; code that still needs the earlier
// type has to load it again.
void CaricaParametriTipoRiepilogo(int tipo, int serie) {
  CaricaParamDoc(tipo, serie, NomeFileSysDoc(tipo, serie));
}

QString TitoloRiepilogo(int modo, int tipo, bool conSerie) {
  const bool vendita = DocDiVendita(tipo);
  QString titolo;
  switch (modo) {
    case RiepilogoIncassi:
      // The plural name of the type: "Riepilogo Fatture da incassare".
      titolo = QStringLiteral("Riepilogo ") + NomeTipoDoc(tipo) +
               (vendita ? QStringLiteral(" da incassare") : QStringLiteral(" da pagare"));
      break;
    case RiepilogoDocumenti:
      titolo = QStringLiteral("Riepilogo ") + TitoloArchivioDoc(tipo);
      break;
    case RiepilogoRegistroIva:
      titolo = vendita ? QStringLiteral("Registro Vendite") : QStringLiteral("Registro Acquisti");
      break;
    case RiepilogoElettronici:
      if (AzioneFE == 1)
        titolo = QStringLiteral("Documenti in formato Elettronico da Firmare digitalmente");
      else if (AzioneFE == 2)
        titolo = QStringLiteral("Documenti in formato Elettronico da inviare tramite PEC");
      else if (SottoModoFE == 1)
        titolo = QStringLiteral("Documenti in formato Elettronico da inviare al Commercialista");
      else if (SottoModoFE == 2)
        titolo = QStringLiteral("Documenti in formato Elettronico con i Dati SdI");
      else if (SottoModoFE == 3)
        titolo = QStringLiteral("Invio archivio zip dei documenti in formato Elettronico");
      else
        titolo = QStringLiteral("Documenti in formato Elettronico da archiviare");
      break;
    case RiepilogoContabilizzaFE:
      titolo = QStringLiteral("Contabilizza Fatture Elettroniche");
      break;
    default:
      break;
  }
  // The series text is that of the type's current series, not of the series ticked in the dialog.
  // An unknown mode keeps its empty title instead of showing a series alone.
  if (conSerie && !titolo.isEmpty())
    titolo += TestoBollettarioTitolo(tipo, BollettarioCorrente(tipo));
  return titolo;
}

// Group 1 gives the first caption; a different group number gives the second. An unlisted type
// gives an empty text.
QString CaptionStatoRiepilogo(int tipo, int gruppo) {
  // Uses the configured word when it is not blank, else the default of the type, with one blank on
  // each side like the fixed captions.
  const auto tra = [](const QString& parola, const char* predefinita) {
    const QString p = parola.trimmed();
    return QStringLiteral(" ") + (p.isEmpty() ? QString::fromUtf8(predefinita) : p) +
           QStringLiteral(" ");
  };
  switch (tipo) {
    case 1:
    case 30:
      return gruppo == 1 ? QStringLiteral(" Incassati ") : QStringLiteral(" Contabilizzati ");
    case 2:
      return gruppo == 1 ? QStringLiteral(" Trasferiti ") : QStringLiteral(" Contabilizzati ");
    case 3:
    case 7:
      return gruppo == 1 ? tra(TestoEvasi, tipo == 3 ? "Ultimati" : "Evasi")
                         : QStringLiteral(" Trasferiti ");
    case 4:
      return gruppo == 1 ? tra(TestoEvasi, "Confermati") : QStringLiteral(" Trasferiti ");
    case 5:
      return gruppo == 1 ? QStringLiteral(" Pagati ") : QStringLiteral(" Contabilizzati ");
    case 6:
      return gruppo == 1 ? QStringLiteral(" Trasf-Fatt ") : QStringLiteral(" Contabilizzati ");
    default:
      return QString();
  }
}

// With a single series the index is held within 0 to 11, so the result is one letter from "A" to
// "L" and never empty. With several, each "S" adds the letter of its position: "SNS" gives "AC".
// No tick gives an empty text, which ConcludiSceltaRiepilogo refuses.
QString BollettariScelti(const DatiFinestraRiepDt& d) {
  if (!d.PiuBollettari) return QString(QChar(u'A' + LimitaValore(d.Bollettario, 0, 11)));
  QString lettere;
  for (int i = 0; i < d.BollettariSpuntati.size() && i < 12; ++i)
    if (d.BollettariSpuntati[i] == u'S') lettere += QChar(u'A' + i);
  return lettere;
}

DatiFinestraRiepDt DatiRiepDtIniziali(int modo, int tipo, int anno) {
  DatiFinestraRiepDt d;
  d.Modo = modo;
  d.Tipo = tipo;
  d.Anno = anno;
  d.Bollettario = BollettarioCorrente(tipo);
  d.BollettariSpuntati = QString(NumeroBollettari(tipo), u'N');
  // The current series starts ticked, so turning on the choice of several series begins with it.
  // The size test keeps an index beyond the type's series from writing past the string.
  if (d.Bollettario < d.BollettariSpuntati.size()) d.BollettariSpuntati[d.Bollettario] = u'S';
  // The default range: the whole year from the first day of the working month.
  if (anno >= 1900 && anno <= 2400) {
    // For a year outside 1900 to 2400 the dates stay null, and a range by date is then refused on
    // confirmation. With MeseLavoro 5 and year 2024 the range runs from 1 May to 31 December 2024.
    d.DaData = QDate(anno, LimitaValore(MeseLavoro, 1, 12), 1);
    d.AData = QDate(anno, 12, 31);
    d.IncassoDa = d.DaData;
    d.IncassoA = d.AData;
  }
  // "da N.": the last documents of the book, as many as the type's parameter asks.
  IntervalloNumeriPredefinito(tipo, anno, d.Bollettario, modo, false, false, d.DaNumero, d.ANumero);
  // A range that starts from 1 is shown as "tutti"; only a later first number selects "da N.".
  d.Intervallo = d.DaNumero > 1 ? 1 : 0;
  if (modo == RiepilogoDocumenti) {
    // These two filters belong to the type whose parameters IntervalloNumeriPredefinito has just
    // loaded, so this must stay after that call.
    d.Incassati = LimitaValore(FiltroRiepilogo1, 0, 2);
    d.Contabilizzati = LimitaValore(FiltroRiepilogo2, 0, 2);
  } else if (modo == RiepilogoContabilizzaFE) {
    // Opens on electronic invoices (1, yes) that are not yet posted (2, no).
    d.Contabilizzati = 2;
    d.FattureElettroniche = 1;
  } else if (modo == RiepilogoElettronici) {
    d.FattureElettroniche = 1;
  } else if (modo == RiepilogoIncassi) {
    // Only what is still to collect or pay, with the range saved as the default of the side;
    // the state groups stay locked until "Consenti Modifica".
    d.Incassati = 2;
    d.ConsentiModifica = false;
    const bool vendita = DocDiVendita(d.Tipo);
    // Collections and payments each keep their own saved choice, with a value whose meaning
    // depends on it: a first number for choice 2, a date key for choice 3.
    const int scelta = vendita ? RiepDettIncassiPeriodo : RiepDettPagamentiPeriodo;
    const int valore = vendita ? RiepDettIncassiValore : RiepDettPagamentiValore;
    if (scelta == 1) {
      d.Intervallo = 0;
    } else if (scelta == 2) {
      d.Intervallo = 1;
      d.DaNumero = LimitaValore(valore, 0, NessunLimiteRiepilogo);
    } else if (scelta == 3) {
      int giorno = 0, mese = 0, anno = 0;
      DecodificaData(valore, giorno, mese, anno);
      const QDate data(anno, mese, giorno);
      // A saved key that is not a real date is ignored, leaving the range chosen above. Only the
      // first date is replaced; the last one stays the end of the year.
      if (data.isValid()) {
        d.Intervallo = 2;
        d.DaData = data;
      }
    }
  }
  d.InSuccessione = OpzioniRiep.RicercheInSuccessione;
  // Not a plain read: the call may also change the grouping options stored in OpzioniRiep.
  d.FiltriDett = FiltriDettaglioIniziali(OpzioniRiep);
  // Both field indexes share one number: 7012 gives 12 for the first search and 7 for the second.
  // Negative values become 0.
  d.CampoRicerca1 = std::max(RiepDettCampoRicerca % 1000, 0);
  d.CampoRicerca2 = std::max(RiepDettCampoRicerca / 1000, 0);
  return d;
}

// Works on local copies and assigns the two output parameters only at the end, so a refused dialog
// leaves the caller's selection and options as they were. Options not set here return to their
// defaults and do not carry over from the previous run.
QString ConcludiSceltaRiepilogo(const DatiFinestraRiepDt& d, SceltaRiepilogo& scelta,
                                OpzioniRiepilogo& opzioni) {
  SceltaRiepilogo s;
  OpzioniRiepilogo o;
  s.Bollettari = BollettariScelti(d);
  if (s.Bollettari.isEmpty()) return QStringLiteral("Nessun bollettario scelto");
  o.RicercheInSuccessione = d.InSuccessione;
  s.AnnoDa = s.AnnoA = d.Anno;
  // The range that is not chosen keeps its wide defaults, 1 to 99999999, and so does not restrict
  // the selection. With "tutti" or "da N." the years are both the dialog's year; with dates they
  // come from the dates and may differ.
  if (d.Intervallo == 1) {
    s.DaNumero = d.DaNumero;
    s.ANumero = d.ANumero;
  } else if (d.Intervallo == 2) {
    if (!d.DaData.isValid() || !d.AData.isValid()) return QStringLiteral("Intervallo errato");
    // The key is day + 31 month + 372 year, so keys sort like dates and can be compared as
    // integers: 15 March 2024 is 15 + 93 + 752928 = 753036.
    s.DaData = CodificaData31(d.DaData.day(), d.DaData.month(), d.DaData.year());
    s.AData = CodificaData31(d.AData.day(), d.AData.month(), d.AData.year());
    s.AnnoDa = d.DaData.year();
    s.AnnoA = d.AData.year();
  }
  // A range upside down selects nothing: the dialog stays open for it to be mended.
  if (s.DaNumero > s.ANumero || s.DaData > s.AData) return QStringLiteral("Intervallo errato");
  s.Stato = d.Stato;
  s.Stampati = d.Stampati;
  s.Pdf = d.Pdf;
  s.Mail = d.Mail;
  s.Incassati = d.Incassati;
  s.Contabilizzati = d.Contabilizzati;
  const bool conFtPa = d.Tipo == 1 || d.Tipo == 5;
  const bool conNoteCredito = d.Tipo == 1 || d.Tipo == 2 || d.Tipo == 5 || d.Tipo == 6;
  s.Pec = d.Pec;
  // The filter is cleared for types that do not have it, so a value left in the record cannot
  // narrow their summary.
  s.FattureElettroniche = conFtPa ? d.FattureElettroniche : 0;
  s.NoteCredito = conNoteCredito ? d.NoteCredito : 0;
  // The second search counts only together with the first; ticked alone it is ignored.
  if (d.Ricerca1 && d.Modo != RiepilogoRegistroIva) {
    s.TestoRicerca = d.ValoreRicerca1.trimmed().toUpper();
    s.CampiRicerca = std::max(d.CampoRicerca1, 0);
    o.RicercaUguale1 = d.Uguale1;
    o.RicercaNon1 = d.Non1;
    if (d.Ricerca2) {
      QString primo = s.TestoRicerca;
      // A "|" typed in the first text becomes a blank, because the first "|" of the joined text
      // must be the separator: "A|B" and "X" give "A B|X".
      primo.replace(u'|', u' ');
      s.TestoRicerca = primo + u'|' + d.ValoreRicerca2.trimmed().toUpper();
      // Packs the second field above the first, 12 and 7 giving 7012, in the layout that
      // DatiRiepDtIniziali unpacks. It holds as long as field indexes stay below 1000.
      s.CampiRicerca += 1000 * std::max(d.CampoRicerca2, 0);
      o.RicercaUguale2 = d.Uguale2;
      o.RicercaNon2 = d.Non2;
    }
  }
  // The register lists every document of the period: no party filter there.
  if (d.CliFor && d.Modo != RiepilogoRegistroIva) s.CodiceCliFor = d.CodiceCliFor;
  // Setting 1 filters by phase type and number, setting 2 by type alone with the number left at 0.
  // Setting 3 has only the concluded state, which applies without the Fasi tick.
  if (d.Fasi && (FasiLavorazione == 1 || FasiLavorazione == 2)) {
    s.FaseTipo = LimitaValore(ConvertiInteroAvvisa(d.FaseTipo.trimmed()), 0, 65025);
    s.FaseNumero = FasiLavorazione == 1
                       ? LimitaValore(ConvertiInteroAvvisa(d.FaseNumero.trimmed()), 0, 65025)
                       : 0;
    s.FasiConcluse = LimitaValore(d.FasiConcluse, 0, 2);
  } else if (FasiLavorazione == 3) {
    s.FasiConcluse = LimitaValore(d.FasiConcluse, 0, 2);
  }
  o.RiepIvaOk = d.Iva;
  o.RiepMargineOk = d.Margine;
  o.RiepSoloConaiOk = d.SoloConai;
  o.RiepEsenzioneConai = d.EsenzioneConai;
  // A margin summary is always built on detail rows, even when "Dettaglio" is not ticked.
  s.Dettaglio = d.Margine || d.Dettaglio;
  s.PerCategoria = d.PerCategoria;
  LeggiFiltriDettaglio(d.FiltriDett, d.Margine, o);
  if (d.AltriIncassi && conFtPa && d.Modo == RiepilogoDocumenti && d.FiltroIncasso > 0) {
    o.FiltroDataIncasso = d.FiltroIncasso;
    // For documents not collected the start is fixed at 1 January 1980 and the dialog's first date
    // is ignored; only the final date counts.
    o.DataIncassoDa = d.FiltroIncasso == 2 ? CodificaData31(1, 1, 1980)
                                           : CodificaData31(d.IncassoDa.day(), d.IncassoDa.month(),
                                                            d.IncassoDa.year());
    o.DataIncassoA = CodificaData31(d.IncassoA.day(), d.IncassoA.month(), d.IncassoA.year());
  }
  scelta = s;
  opzioni = o;
  return QString();
}

// Takes the options by reference because it may write the default grouping into them.
FiltriDettaglioRiepDt FiltriDettaglioIniziali(OpzioniRiepilogo& o) {
  FiltriDettaglioRiepDt f;
  f.Codice = o.FiltroDettCodiceOk;
  f.TestoCodice = o.FiltroDettCodice;
  f.CodiceInizia = o.FiltroDettCodiceInizia;
  f.CodiceContiene = o.FiltroDettCodiceContiene;
  f.Descrizione = o.FiltroDettDescrOk;
  f.TestoDescrizione = o.FiltroDettDescrizione;
  f.DescrInizia = o.FiltroDettDescrInizia;
  f.DescrContiene = o.FiltroDettDescrContiene;
  f.Destinatario = o.FiltroDettDestOk;
  f.ColonneAggiuntive = o.FiltroDettColAggOk;
  f.TestoDestinatario = o.FiltroDettDestinatario;
  f.DestInizia = o.FiltroDettDestInizia;
  f.DestContiene = o.FiltroDettDestContiene;
  f.Importo = LimitaIndice(RiepDettImporto, 3);
  f.CampiAggiuntivi = o.CampiAggiuntiviOk;
  // The grouping of a margin summary does not carry over to the next run.
  if (o.RiepMargineOk) return f;
  // Zero characters means never set. With a setting of 5, part-of-code grouping is turned on with
  // 5 characters, and the stored options keep it.
  if (o.CaratteriCodiceRaggr == 0 && CaratteriRaggruppaArticoli > 0) {
    o.RaggruppaParteCodiceOk = true;
    o.CaratteriCodiceRaggr = CaratteriRaggruppaArticoli;
  }
  f.Raggruppa = o.RaggruppaArticoliOk;
  f.ParteCodice = o.RaggruppaParteCodiceOk;
  f.CaratteriCodice = o.CaratteriCodiceRaggr;
  f.SoloColonne = o.SoloColonneSignificative;
  f.SoloRighe = o.SoloRigheSignificative;
  f.Somma = o.SommaPerDocumentoOk;
  f.TogliLotto = o.TogliLottoOk;
  return f;
}

void LeggiFiltriDettaglio(const FiltriDettaglioRiepDt& f, bool margine, OpzioniRiepilogo& o) {
  o.FiltroDettCodiceOk = f.Codice;
  o.FiltroDettCodice = PulisciMaiuscolo(f.TestoCodice);
  o.FiltroDettCodiceInizia = f.CodiceInizia;
  o.FiltroDettCodiceContiene = f.CodiceContiene;
  o.FiltroDettDescrOk = f.Descrizione;
  o.FiltroDettDescrizione = PulisciMaiuscolo(f.TestoDescrizione);
  o.FiltroDettDescrInizia = f.DescrInizia;
  o.FiltroDettDescrContiene = f.DescrContiene;
  o.FiltroDettDestOk = f.Destinatario;
  o.FiltroDettColAggOk = f.ColonneAggiuntive;
  o.FiltroDettDestinatario = PulisciMaiuscolo(f.TestoDestinatario);
  o.FiltroDettDestInizia = f.DestInizia;
  o.FiltroDettDestContiene = f.DestContiene;
  o.FiltroImportoDettaglio = margine ? 0 : LimitaValore(f.Importo, 0, 2);
  // Margin summaries drop grouping even if its box is still ticked. The significant-columns option
  // below follows this result, not the raw tick.
  const bool raggruppa = !margine && f.Raggruppa;
  o.RaggruppaArticoliOk = raggruppa;
  o.RaggruppaParteCodiceOk = !margine && f.ParteCodice;
  // The number of characters is kept even when grouping is off, so the dialog can offer it again.
  o.CaratteriCodiceRaggr = f.CaratteriCodice;
  o.TogliLottoOk = !margine && f.TogliLotto;
  o.CampiAggiuntiviOk = !margine && f.CampiAggiuntivi;
  o.SoloColonneSignificative = raggruppa && f.SoloColonne;
  o.SoloRigheSignificative = f.SoloRighe;
  // Grouping and the sum per document exclude each other; when both are ticked, grouping wins.
  o.SommaPerDocumentoOk = !margine && !f.Raggruppa && f.Somma;
}

QString NomeFileDatiRiep(int tipo) {
  return PercorsoInCartella(CartellaSysUtente(),
                            SiglaTipoDoc(tipo) + QStringLiteral("_DatiRiep.dat"));
}

}  // namespace qo
