/*
 * Turns an editor kind into its settings file and moves that file's 151 values between disk and
 * the one group of settings in use. A single table, built by TracciatoParametriEditor, ties every
 * line number to a field and a default, and resetting, loading and saving all walk it, so they
 * cannot disagree on the layout. Loading runs in a fixed order: defaults, then the file's lines
 * over them, then the rules that fill what was left empty. The kind, the settings and the password
 * switch are process-wide, so each load replaces those of the kind before.
 */
#include "warehouse/goods_settings/editor_settings.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "warehouse/goods_settings/user_choice.h"

#include <cmath>

namespace qo {

RecParametriEditor ParametriEditor;
int TipoParametriEditor = 0;
bool UtentiConPasswordOk = false;

// Callers may pass a raw kind: 0, -1 and 9 all become 5, and a kind already normalised stays as it
// is.
int TipoEditorNormalizzato(int tipo) {
  return tipo >= 1 && tipo <= 4 ? tipo : TipoEditorCaricoProdotti;
}

// The parity is that of the normalised kind, so 6 counts as odd because it is first turned into 5.
bool TipoEditorDispari(int tipo) {
  return TipoEditorNormalizzato(tipo) % 2 == 1;
}

QString NomeFileParametriEditor(int tipo) {
  switch (TipoEditorNormalizzato(tipo)) {
    case 1:
      return FileParametriVendita;
    case 2:
      return FileParametriCaricoInventario;
    case 3:
      return FileParametriScaricoMerce;
    case 4:
      return FileParametriSpostaMerce;
    default:
      return FileParametriCaricoProdotti;
  }
}

QString CaptionParametriEditor(int tipo) {
  switch (TipoEditorNormalizzato(tipo)) {
    case 1:
      return QStringLiteral("Parametri Vendita al Dettaglio");
    case 2:
      return QStringLiteral("Carico Merce da Inventario");
    case 3:
      return QStringLiteral("Parametri Scarico Merce");
    case 4:
      return QStringLiteral("Parametri Sposta Merce");
    default:
      return QStringLiteral("Parametri Carico Prodotti");
  }
}

QString CaptionGestioneUtenti(int tipo) {
  switch (TipoEditorNormalizzato(tipo)) {
    case 1:
      return QStringLiteral("Gestire più Utenti nella Vendita al Dettaglio");
    case 2:
      return QStringLiteral("Gestire più Utenti nel Carico Merce da Inventario");
    case 3:
      return QStringLiteral("Gestire più Utenti nello Scarico della Merce");
    case 4:
      return QStringLiteral("Gestire più Utenti nello Spostamento della Merce fra Magazzini");
    default:
      return QStringLiteral("Gestire più Utenti nel Carico dei Prodotti");
  }
}

namespace {

// Both places share the file name and differ only in the folder, which lets the two public
// functions below be exact opposites of each other.
QString PercorsoParametriEditorIn(int tipo, bool locale) {
  const QString nome = NomeFileParametriEditor(tipo);
  return locale ? PercorsoFileSys(nome) : PercorsoInCartella(DirArchivi, nome);
}

// One line of the file into its value. Numbers that cannot be read count as 0 and set errore.
void LeggiValoreParametroEditor(const RigaParametri& r, const QString& riga, bool& errore) {
  bool errata = false;
  switch (r.tipo) {
    case TipoRiga::Intero:
    case TipoRiga::Cifre:
      *std::get<int*>(r.valore) = ConvertiInteroFlag(riga, errata);
      break;
    // Only a number above zero switches a flag on; 0 and negative numbers switch it off.
    case TipoRiga::Flag:
      *std::get<bool*>(r.valore) = ConvertiInteroFlag(riga, errata) > 0;
      break;
    // Here the file holds the opposite of the field: a line with 0 gives true, a line with 1 gives
    // false.
    case TipoRiga::FlagInvertito:
      *std::get<bool*>(r.valore) = !(ConvertiInteroFlag(riga, errata) > 0);
      break;
    case TipoRiga::Decimale:
    case TipoRiga::Esteso: {
      double v = LeggiNumeroEsp(riga, errata);
      if (errata || !std::isfinite(v)) {
        // A text that converts without error but to an infinite or undefined number is recorded
        // here for the report, since the conversion did not flag it.
        if (!errata) TestoNumeroErrato = riga;
        errata = true;
        v = 0;
      }
      *std::get<double*>(r.valore) = v;
      break;
    }
    default:
      *std::get<QString*>(r.valore) = PulisciControlli(riga);
      break;
  }
  // The caller's flag is only ever raised, so a good line after a bad one does not hide the
  // failure.
  if (errata) errore = true;
}

}  // namespace

QString PercorsoParametriEditor(int tipo) {
  return PercorsoParametriEditorIn(tipo, ParametriLocaliVenditaOk);
}

QString PercorsoAlternativoParametriEditor(int tipo) {
  return PercorsoParametriEditorIn(tipo, !ParametriLocaliVenditaOk);
}

// The rows point at the fields of p and at utentiConPassword, so both must outlive the table. Line
// numbers are the file format: changing one shifts the meaning of files already saved.
TracciatoParametri TracciatoParametriEditor(int tipo, RecParametriEditor& p,
                                            bool& utentiConPassword) {
  const bool dispari = TipoEditorDispari(tipo);
  TracciatoParametri t(NomeFileParametriEditor(tipo));
  t.Decimale(1, p.QtaIniziale, 1.0);
  t.Intero(2, p.ModoSconto, 1);
  t.Intero(3, p.DigitaFinoA, dispari ? 5 : 6);
  t.Decimale(4, p.ScontoFisso1, 0.0);
  t.Intero(5, p.ScontoFisso2, 0);
  t.Intero(6, p.ScontoFisso3, 0);
  // The even kinds, inventory load and moves, start from 7, the last cost, instead of list 1.
  t.Intero(7, p.ListinoIniziale, dispari ? 1 : 7);
  t.Intero(8, p.LunghezzaMinimaStampa, 10);
  t.Intero(9, p.CopieStampa, 1);
  t.Intero(10, p.SpazioInizialeStampa, 0);
  t.Flag(11, p.AvvisoGiacenzaNegativaOk, false);
  t.Flag(12, p.DigitaDescrizioneOk, false);
  t.Flag(13, p.OrdineColonnePersOk, false);
  t.Testo(14, p.OrdineColonne, QString());
  t.Flag(15, p.GestionePiuUtentiOk, false);
  for (int n = 1; n <= NumeroUtentiEditor; ++n) {
    t.Testo(14 + 2 * n, p.NomiUtenti[n], QString());
    t.FlagInvertito(15 + 2 * n, p.UtentiAttivi[n], false);
  }
  t.Intero(76, p.CategoriaUtente, 0);
  for (int i = 0; i < 5; ++i) {
    t.Testo(77 + 2 * i, p.CodMovTipoPagamento[i], QString());
    t.Intero(78 + 2 * i, p.ContoTipoPagamento[i], 0);
  }
  t.FlagInvertito(87, p.ContiTipiPagamentoOk, TipoEditorNormalizzato(tipo) == TipoEditorVendita);
  t.Flag(88, utentiConPassword, false);
  t.Testo(89, p.CodMovTipoPagamento[5], QString());
  t.Intero(90, p.ContoTipoPagamento[5], 0);
  t.Flag(91, p.StoricoVenditeOk, false);
  t.Testo(92, p.CartellaStorico, QString());
  t.Intero(93, p.TipoPagamentoPredefinito, 0);
  t.Flag(94, p.ChiudiCassaDopoStampaOk, false);
  t.Intero(95, p.LarghezzaDescrAnteprima, 0);
  t.Intero(96, p.LarghezzaQtaAnteprima, 0);
  t.Intero(97, p.LarghezzaPrezzoAnteprima, 0);
  t.Testo(98, p.IntestazioneAnteprima, QString());
  t.Testo(99, p.FontAnteprima, QString());
  t.Intero(100, p.StileFontAnteprima, 0);
  t.Intero(101, p.DimFontAnteprima, 0);
  t.Intero(102, p.ColoreFontAnteprima, 0);
  t.Flag(103, p.StampaDirettaAnteprimaOk, false);
  t.Flag(104, p.PagamentoPredefinitoAnteprimaOk, false);
  t.Intero(105, p.ContoBancoCassa, 0);
  t.Testo(106, p.CodMovIncasso, QString());
  t.Testo(107, p.CodMovPrelievo, QString());
  t.Testo(108, p.SommaSuIncasso, QString());
  t.Testo(109, p.SommaSuParziale, QString());
  t.Flag(110, p.CalcolaColonneAggOk, false);
  for (int n = 1; n <= NumeroColonneAgg; ++n) {
    t.Testo(108 + 3 * n, p.EtichettaColAgg[n], QString());
    t.Intero(109 + 3 * n, p.ArrotondColAgg[n], 0);
    t.Testo(110 + 3 * n, p.InizColAgg[n], QString());
  }
  t.Flag(147, p.LotteriaScontriniOk, false);
  t.Flag(148, p.EliminaRigheQtaZeroOk, false);
  t.Flag(149, p.EliminaRigheSenzaCodiceOk, false);
  t.FlagInvertito(150, p.EliminaRigheVuoteOk, false);
  t.Testo(151, p.MessaggioScCortesia, QString());
  // Reading and writing take the rows in sequence, one per file line, so they must stand in line
  // order without gaps.
  t.Ordina();
  t.Controlla(RigheParametriEditor);
  return t;
}

// Only the table's defaults are set: the preview font, for example, stays empty until
// ApplicaRegoleDopoLettura runs.
void ImpostaDefaultParametri(int tipo, RecParametriEditor& p, bool& utentiConPassword) {
  ApplicaPredefiniti(TracciatoParametriEditor(tipo, p, utentiConPassword).Righe());
}

// TipoParametriEditor keeps its value, as only a load changes it.
void ImpostaDefaultParametri(int tipo) {
  ImpostaDefaultParametri(tipo, ParametriEditor, UtentiConPasswordOk);
}

// With the payment switch on but no code and no account for any kind, the retail sale gets account
// 9 and codes EV101 to EV106, while the other kinds lose the switch. One filled code or account is
// enough to leave all of them untouched.
void ApplicaRegoleDopoLettura(int tipo, RecParametriEditor& p) {
  if (p.ContiTipiPagamentoOk) {
    bool vuoti = true;
    for (int i = 0; i < NumeroTipiPagamento; ++i)
      if (!p.CodMovTipoPagamento[i].trimmed().isEmpty() || p.ContoTipoPagamento[i] != 0)
        vuoti = false;
    if (vuoti) {
      if (TipoEditorNormalizzato(tipo) == TipoEditorVendita) {
        for (int i = 0; i < NumeroTipiPagamento; ++i) {
          p.ContoTipoPagamento[i] = 9;
          p.CodMovTipoPagamento[i] = QStringLiteral("EV10") + QString::number(i + 1);
        }
      } else {
        p.ContiTipiPagamentoOk = false;
      }
    }
  }
  // These values go into the group itself, so the next save writes them to the file as explicit
  // settings.
  if (p.CartellaStorico.isEmpty()) p.CartellaStorico = CartellaScambio();
  if (p.FontAnteprima.isEmpty()) p.FontAnteprima = QStringLiteral("Courier");
  if (p.SommaSuIncasso.isEmpty()) p.SommaSuIncasso = QStringLiteral("SNNNNN");
}

void CaricaParametriEditor(int tipo) {
  TipoParametriEditor = TipoEditorNormalizzato(tipo);
  const TracciatoParametri t = TracciatoParametriEditor(tipo, ParametriEditor, UtentiConPasswordOk);
  // Defaults come first because a file may end early: the lines it lacks keep these values instead
  // of those of the kind loaded before.
  ApplicaPredefiniti(t.Righe());
  const QString nome = NomeFileParametriEditor(tipo);
  LettoreParametri f;
  bool apertoOk = false;
  // The other folder is tried only when the first file does not open; the two are never merged.
  if (ApriFileParametriLettura(f, apertoOk, PercorsoParametriEditor(tipo), false) ||
      ApriFileParametriLettura(f, apertoOk, PercorsoAlternativoParametriEditor(tipo), false)) {
    bool errore = false;
    for (const RigaParametri& r : t.Righe()) {
      if (f.FineFile()) break;
      QString riga;
      f.LeggiTestoGrezzo(riga);
      LeggiValoreParametroEditor(r, riga, errore);
    }
    // Reported once for the whole file, with the last text that could not be read.
    SegnalaDatiErrati(errore, nome);
    f.Chiudi(nome, false);
  }
  // The rules also run when no file was found, so a retail sale without one still gets its payment
  // accounts.
  ApplicaRegoleDopoLettura(tipo, ParametriEditor);
}

// The settings in use go to the file of tipo without a check against TipoParametriEditor, so they
// must belong to that kind. Since loading looks in this same place first, the saved file wins over
// a copy in the other folder.
bool SalvaParametriEditor(int tipo) {
  const TracciatoParametri t = TracciatoParametriEditor(tipo, ParametriEditor, UtentiConPasswordOk);
  ScrittoreParametri f;
  if (!ApriFileParametriScrittura(f, false, PercorsoParametriEditor(tipo))) return false;
  ScriviRighe(f, t.Righe());
  return f.Chiudi();
}

QString OrdineColonneEditorDefault() {
  QString ordine;
  // Codes 65 to 96 give 32 characters, more than either kind orders, so the default always passes
  // the length test of OrdineColonneInUso.
  for (int c = 65; c <= 96; ++c) ordine += QChar(c);
  return ordine;
}

int NumeroColonneOrdinabili(int tipo) {
  return TipoEditorDispari(tipo) ? 25 : 24;
}

// Only the length is tested, not the letters: a text of 24 letters is kept for kind 2 but replaced
// for kind 1, which needs 25.
QString OrdineColonneInUso(int tipo, const QString& ordine) {
  return ordine.size() < NumeroColonneOrdinabili(tipo) ? OrdineColonneEditorDefault() : ordine;
}

// The start values are the record's own initialisers, not a kind's table, so a window still has to
// load its kind afterwards.
void AzzeraStatoParametriEditor() {
  ParametriEditor = RecParametriEditor{};
  TipoParametriEditor = 0;
  UtentiConPasswordOk = false;
  AzzeraStatoSceltaUtente();
}

}  // namespace qo
