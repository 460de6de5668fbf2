/*
 * Builds new records out of values already at hand: presets, the record shown, a shared text file
 * or a prepared grid of variants. The values go into the window's grids through
 * ImpostaCampoPosizione (by field position) or ImpostaCampoNum (by standard field number), and
 * SalvaDati then writes what the grids hold, so codes, barcodes and emptied quantities must be in
 * place before it is called. The functions work on the archive in ARCHATT and steer the editor
 * through its shared flags: the mode decides whether SalvaDati rewrites or appends, and
 * DatiModificatiOk whether closing asks to save.
 */
#include "registry/windows/record_copies.h"

#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/batch_codes.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/registry_names.h"
#include "registry/values/preset_values.h"
#include "registry/values/progressive_codes.h"
#include "registry/windows/article_variants_window.h"
#include "registry/windows/photo_panel.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_services.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/record_values.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHash>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

namespace qo {

namespace {

// Bigger than any record's lines: a larger clipboard file is not one the editor wrote.
constexpr qint64 DimensioneMassimaAppunti = 4 * 1024 * 1024;

// Must hold before NUMC_CODICE_AUT is used as an index into DatiCampi or as a target position.
bool CodiceAutomaticoValido(const RecArchivio* a) {
  return a != nullptr && a->DAT.InserCodAutoOk && IndiceValido(a->DAT.NUMC_CODICE_AUT, a->Arita);
}

// Saves the record as a new element (duplicate, new lot): insert mode, the photo shown goes
// with it, "Inserimento effettuato" forced. A save that did not happen puts the window back
// into modify mode with its values.
void SalvaComeNuovo(TFormInser& f) {
  // GestioneDati reads this flag once the window is closed: a record made as a new one ends the
  // run over the chosen elements.
  InseritoComeNuovoOk = true;
  // SalvaDati appends only in insert mode; left in modify mode it would rewrite the element being
  // copied.
  ImpostaModoEditor(-1);
  // The new element has no photo file of its own, so the picture on show is marked as still to be
  // saved.
  if (ARCHATT->DAT.GestFotoOk) FotoDaSalvareOk = f.FrameVsFt1->HaFoto();
  if (!SalvaDati(f, true, true)) {
    InseritoComeNuovoOk = false;
    ImpostaModoEditor(0);
    SalvatoOk = false;
    // Leaving before accept() keeps the window open with the typed values, back on the original
    // element.
    return;
  }
  AnagraficaVariata = true;
  f.accept();
}

}  // namespace

// --- Pure rules.

QString TestoCodiceAutomatico(double numero, int larghezza) {
  // The width pads but does not cut: 42 with width 6 gives "000042", while 1234567 with width 6
  // stays as it is. A negative width counts as 0.
  return QString::number(std::llround(numero))
      .rightJustified(std::max(larghezza, 0), QLatin1Char('0'));
}

int LarghezzaCodiceAutomatico(const RecArchivio* archivio) {
  // Without a usable code field there is no field length to compare, so LUNG_CODICE_AUT stands
  // alone, or 0 without an archive. With a field of 8 and LUNG_CODICE_AUT 6 the result is 6.
  if (!CodiceAutomaticoValido(archivio))
    return archivio != nullptr ? archivio->DAT.LUNG_CODICE_AUT : 0;
  return std::min(archivio->DatiCampi[std::size_t(archivio->DAT.NUMC_CODICE_AUT)].LunghCampo,
                  archivio->DAT.LUNG_CODICE_AUT);
}

const std::vector<int>& CampiQuantitaArticolo() {
  // These are standard field numbers, to be used with ImpostaCampoNum, not positions in the
  // archive. Number 22 is the quantity from which the stock movements are computed.
  static const std::vector<int> campi = {21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                         34, 35, 36, 37, 38, 39, 40, 41, 46, 47, 49, 52};
  return campi;
}

QStringList RigheAppuntiAnagrafica(const RecArchivio* archivio, const QStringList& valori) {
  QStringList righe;
  if (archivio == nullptr) return righe;
  // One line is written per field, in position order, even when valori is shorter: value() gives
  // an empty text for a missing index. With control characters taken out of the value, the first
  // tab on a line is the separator.
  for (int p = 1; p <= archivio->Arita; ++p)
    righe << PulisciTesto(TogliControlli(valori.value(p - 1))) + QLatin1Char('\t') +
                 archivio->DatiCampi[std::size_t(p)].NomeCampo;
  return righe;
}

std::vector<std::pair<int, QString>> ValoriAppuntiAnagrafica(const RecArchivio* archivio,
                                                             const QStringList& righe) {
  std::vector<std::pair<int, QString>> valori;
  if (archivio == nullptr) return valori;
  QHash<QString, int> nomi;
  for (int p = 1; p <= archivio->Arita; ++p) {
    const QString nome = PulisciTesto(archivio->DatiCampi[std::size_t(p)].NomeCampo).toUpper();
    // When two fields share a name the one at the lower position keeps it; the other can be
    // reached only by a line without a name.
    if (!nomi.contains(nome)) nomi.insert(nome, p);
  }
  for (int k = 0; k < righe.size(); ++k) {
    const QString& riga = righe.at(k);
    const int tab = riga.indexOf(QLatin1Char('\t'));
    const QString valore = tab < 0 ? riga : riga.left(tab);
    const QString nome = tab < 0 ? QString() : PulisciTesto(riga.mid(tab + 1)).toUpper();
    // A line without a name falls back on its place: the third line goes to position 3. A named
    // line goes where its name is found, whatever its line number, so the file can be pasted into
    // an archive with its fields in another order.
    int posizione = k + 1;
    // An unknown name gives 0, which is no position, so the line is dropped by the next check.
    if (!nome.isEmpty()) posizione = nomi.value(nome, 0);
    if (!IndiceValido(posizione, archivio->Arita)) continue;
    // The lower bound of 0 matters because left() with a negative length returns the whole text.
    valori.emplace_back(posizione, PulisciTesto(valore).left(std::max(
                                       archivio->DatiCampi[std::size_t(posizione)].LunghCampo, 0)));
  }
  return valori;
}

QString PercorsoAppuntiAnagrafica() {
  return PercorsoScambio(NomeAppuntiAnagrafica);
}

// --- Presets and codes.

void ApplicaValoriPreimpostati(TFormInser& f) {
  for (const ValorePreimpostato& v : ValoriPreimpostatiArchivio(ARCHATT)) {
    f.ImpostaCampoPosizione(v.posizione, v.valore);
    // Set inside the loop, so an archive with no queued presets does not count as changed.
    DatiModificatiOk = true;
  }
}

bool AssegnaCodiceAutomatico(TFormInser& f, bool daParametro) {
  RecArchivio* a = ARCHATT;
  if (!CodiceAutomaticoValido(a)) return false;
  const int larghezza = LarghezzaCodiceAutomatico(a);
  // The two sources are the counter in the window's copy options and the first free code worked
  // out from the archive. With the counter at 120 the record gets 120 and the window then shows
  // 121, which the next call uses.
  double numero = 0.0;
  if (daParametro) {
    // The next code of the parameter, which moves on by one.
    OpzioniCopieRecord o = f.OpzioniCopie();
    numero = o.ProssimoCodice;
    ++o.ProssimoCodice;
    f.MostraOpzioniCopie(o);
  } else {
    numero = NuovoCodiceProgressivo(a, larghezza);
  }
  // Zero or less means that no code was found; the code field keeps its value.
  if (numero <= 0.0) return false;
  f.ImpostaCampoPosizione(a->DAT.NUMC_CODICE_AUT, TestoCodiceAutomatico(numero, larghezza));
  return true;
}

bool AssegnaCodiceBarre(TFormInser& f, bool salvaOpzioni) {
  RecArchivio* a = ARCHATT;
  if (a == nullptr || !NuovoCodiceBarre(a)) return false;
  QString testo;
  FormattaNumero(0, false, testo, a->DAT.UltimoCodBar);
  // The number is read from UltimoCodBar after NuovoCodiceBarre has succeeded, so the two calls
  // must stay in this order.
  f.ImpostaCampoPosizione(a->DAT.NumCCodBarAuto, PulisciTesto(testo));
  if (salvaOpzioni) SaveDatiArchMulti(a);
  return true;
}

void AssegnaNuovoCodice(TFormInser& f) {
  // The question is put only when ControlloCampi is on; a refusal leaves code and flag untouched.
  if (f.Opzioni().ControlloCampi &&
      !Conferma(QStringLiteral("Confermi variazione Codice") +
                (ArticoliOk(ARCHATT) ? QStringLiteral(" Articolo") : QString())))
    return;
  if (AssegnaCodiceAutomatico(f, false)) DatiModificatiOk = true;
}

void AggiornaCodiceBarre(TFormInser& f) {
  // Outside an articles archive this does nothing, so IncollaDaAppunti can call it without a check
  // of its own.
  if (!ArticoliOk(ARCHATT)) return;
  if (f.Opzioni().ControlloCampi && !Conferma(QStringLiteral("Confermi variazione Codice a Barre")))
    return;
  if (AssegnaCodiceBarre(f, true)) DatiModificatiOk = true;
}

void AssegnaCodiciNuovoRecord(TFormInser& f) {
  // Codes given by the program are not the person's changes: with the flag put back, closing an
  // untouched new record does not ask to save.
  const bool modificati = DatiModificatiOk;
  AssegnaCodiceAutomatico(f, false);
  AssegnaCodiceBarre(f, false);
  DatiModificatiOk = modificati;
}

void AzzeraCampiQuantita(TFormInser& f) {
  for (int numero : CampiQuantitaArticolo()) f.ImpostaCampoNum(numero, QString());
}

// --- New records from the one shown.

void Duplica(TFormInser& f) {
  SalvatoOk = true;
  if (!ModoModifica) return;
  RecArchivio* a = ARCHATT;
  // A new code is given only while ToolButton14 has a tooltip; otherwise the copy keeps the code
  // shown.
  if (!f.ToolButton14->toolTip().isEmpty()) AssegnaNuovoCodice(f);
  if (ArticoliOk(a) && a->DAT.InsCodBarAutoOk) AggiornaCodiceBarre(f);
  if (ArticoliOk(a) && f.OpzioniCopie().AzzeraQuantita) AzzeraCampiQuantita(f);
  SalvaComeNuovo(f);
}

void DuplicaNuovoLotto(TFormInser& f) {
  QString proposto;
  CodiceLotto(QString(), proposto);
  QString lotto;
  if (!ServiziScheda().LeggiNomeLotto(proposto, QStringLiteral("Nome"), QStringLiteral("Lotto"), 0,
                                      lotto))
    return;
  QString codice;
  CodiceSenzaSuffisso(f.ValoreCampoNum(1), codice);
  // The lot becomes part of the code and is also kept by itself in field 63: base "ABC" and lot
  // "L5" give "ABC+L5".
  f.ImpostaCampoNum(1, PulisciTesto(codice) + QLatin1Char('+') + PulisciTesto(lotto));
  f.ImpostaCampoNum(63, lotto);
  if (!ModoModifica) return;
  SalvatoOk = true;
  AzzeraCampiQuantita(f);
  SalvaComeNuovo(f);
}

void InserisciConsecutivi(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  OpzioniCopieRecord o = f.OpzioniCopie();
  const int n = o.NumeroCopie;
  // Up to three copies are made without asking.
  if (n > 3 &&
      !ConfermaTreParti(QStringLiteral("Confermi l’inserimento automatico di "),
                        QString::number(n) + QStringLiteral("  ") + NomeElementiArchivio(a),
                        QStringLiteral(" consecutivi aggiornando solo il codice")))
    return;
  const bool articoli = ArticoliOk(a);
  // The text that takes the code and barcode suffixes is field 3 for articles and field 1
  // elsewhere.
  const int bersaglio = articoli ? 3 : 1;
  if (o.CodiceAutomatico) {
    f.ImpostaCampoNum(articoli ? 1 : 8, QString::number(o.ProssimoCodice));
    ++o.ProssimoCodice;
    f.MostraOpzioniCopie(o);
  }
  // Kept aside so that each round starts from the same text: with base "Vite" and code "A7" the
  // record is saved as "Vite A7", and the next one starts again from "Vite".
  const QString base = f.ValoreCampoNum(bersaglio);
  // A field without a row in the main grid is read from the all-fields grid, where position p is
  // row p - 1.
  const auto valorePosizione = [&f](int posizione) {
    const int riga = f.RigaPosizione(posizione);
    return riga >= 0 ? f.Valore(riga) : f.StringGridk1->Cella(0, posizione - 1);
  };
  for (int giro = 1; giro <= n; ++giro) {
    QString testo = base;
    if (o.AggiungiCodice && IndiceValido(a->DAT.NUMC_CODICE_AUT, a->Arita)) {
      const QString codice = valorePosizione(a->DAT.NUMC_CODICE_AUT);
      if (TestoNonVuoto(codice)) testo = PulisciTesto(testo + QLatin1Char(' ') + codice);
    }
    if (o.AggiungiBarre && IndiceValido(a->DAT.NumCCodBarAuto, a->Arita)) {
      const QString barre = valorePosizione(a->DAT.NumCCodBarAuto);
      if (TestoNonVuoto(barre)) testo = PulisciTesto(testo + QLatin1Char(' ') + barre);
    }
    f.ImpostaCampoNum(bersaglio, testo);
    // A record not written ends the run: the values stay in the window.
    if (!SalvaDati(f, true, false)) break;
    // The last round stops here, so no code or barcode is taken for a record that will not be
    // made.
    if (giro == n) break;
    f.ImpostaCampoNum(bersaglio, base);
    AssegnaCodiceAutomatico(f, o.CodiceAutomatico);
    AssegnaCodiceBarre(f, false);
  }
  // One copy again, "Inserisci n" off; the automatic code as the copies left it.
  o = f.OpzioniCopie();
  o.NumeroCopie = 1;
  o.InserisciN = false;
  f.MostraOpzioniCopie(o);
}

// --- The clipboard file.

void CopiaInAppunti(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  if (a == nullptr) return;
  f.StringGridk2->ConcludiModifica();
  // Brings the edited rows into the all-fields grid, which also holds the fields without a row;
  // the lines are built from that grid.
  CopiaGrigliaInDati(f);
  QStringList valori;
  for (int p = 1; p <= a->Arita; ++p) valori << f.StringGridk1->Cella(0, p - 1);
  QString errore;
  const bool scritto = platform::SalvaRigheTesto(PercorsoAppuntiAnagrafica(),
                                                 RigheAppuntiAnagrafica(a, valori), &errore);
  if (!ControllaIOScrittura(QStringLiteral("SalvaInAppunti")) || !scritto) {
    ErroreConSuffisso(QStringLiteral("Impossibile scrivere gli appunti"),
                      QStringLiteral(" -> ") + PercorsoAppuntiAnagrafica() +
                          (errore.isEmpty() ? QString() : QStringLiteral(" (") + errore + u')'));
    return;
  }
  f.AbilitaIncolla(EditorInModifica());
  // The text file carries only field values; the picture travels on the system clipboard, where
  // IncollaDaAppunti looks for it.
  if (a->DAT.GestFotoOk && f.FrameVsFt1->HaFoto())
    QApplication::clipboard()->setImage(f.FrameVsFt1->Immagine());
}

void IncollaDaAppunti(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  if (a == nullptr || !EditorInModifica()) return;
  int riga = f.RigaCorrente();
  if (riga >= 0 && f.StringGridk2->Cella(1, riga).contains(QLatin1Char('*'))) {
    // The duplicate-control field is not committed by the cursor leaving it.
    riga = riga + 1 < f.StringGridk2->rowCount() ? riga + 1 : riga - 1;
    f.StringGridk2->setCurrentCell(std::max(riga, 0), 2);
  }
  const QString percorso = platform::TrovaPercorso(PercorsoAppuntiAnagrafica());
  QByteArray dati;
  const bool letto = platform::EsisteFile(percorso) && platform::LeggiFileIntero(percorso, dati);
  if (!ControllaIOLettura(QStringLiteral("ImportaDaAppunti")) || !letto) return;
  // Checked before a field is touched, so a rejected file leaves the window as it was.
  if (dati.size() > DimensioneMassimaAppunti || dati.contains('\0')) {
    MostraErrore(QStringLiteral("Il file ") + NomeAppuntiAnagrafica +
                 QStringLiteral(" non contiene i dati di un'anagrafica: nulla è stato incollato"));
    return;
  }
  QString testo = platform::DaWindows1252(dati);
  testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (testo.endsWith(QLatin1Char('\n'))) testo.chop(1);
  for (const auto& [posizione, valore] : ValoriAppuntiAnagrafica(a, testo.split(QLatin1Char('\n'))))
    f.ImpostaCampoPosizione(posizione, valore);
  DatiModificatiOk = true;
  if (a->DAT.GestFotoOk) {
    const QImage immagine = QApplication::clipboard()->image();
    if (!immagine.isNull()) {
      f.FrameVsFt1->MostraImmagine(immagine);
      // Marks the picture as unsaved, which alone is enough to make ChiusuraConsentita ask before
      // closing.
      FotoDaSalvareOk = true;
    }
  }
  // The pasted values include the code and barcode of the source record, so new ones are offered
  // only after the paste; earlier they would be overwritten.
  if (CodiceAutomaticoValido(a)) AssegnaNuovoCodice(f);
  AggiornaCodiceBarre(f);
  if (ArticoliOk(a) && f.OpzioniCopie().AzzeraQuantita) AzzeraCampiQuantita(f);
}

// --- Sizes and colours.

bool ModoTaglieColori(const TFormInser& f) {
  (void)f;
  const RecArchivio* a = ARCHATT;
  // One of the standard fields 50 and 51 is enough, but only for a new record of an articles
  // archive.
  return InserimentoTaglieColori != 0 && ModoInserimento && ArticoliOk(a) &&
         (IndiceValido(NumCampoAttivo(a, 50), a->Arita) ||
          IndiceValido(NumCampoAttivo(a, 51), a->Arita));
}

QString CaptionTaglieColori(const RecArchivio* archivio) {
  QString taglie = PulisciTesto(LeggiNomeCampoNum(archivio, 50)).left(12);
  if (taglie.isEmpty()) taglie = QStringLiteral("Taglie");
  // The second name is added only to a first one shorter than 12 characters: "Taglia" and "Colore"
  // give "Taglia e Colore", while a name of 12 or more stands alone, cut to 12.
  if (taglie.size() < 12) {
    const QString colori = PulisciTesto(LeggiNomeCampoNum(archivio, 51));
    if (!colori.isEmpty()) taglie += QStringLiteral(" e ") + colori;
  }
  return taglie;
}

void InserisciTaglieColori(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  const int riga = f.RigaCorrente();
  if (riga >= 0) ConvalidaRiga(f, riga, false, true, false);
  ControlloNonInserire(f);
  AggiornaEtichettaLunghezza(f);
  // Stays empty unless sizes and colours are kept by category; then it is the number in field 16
  // as text.
  QString categoria;
  if (TaglieColoriPerCategoriaOk) {
    double numero = 0.0;
    ConvertiNumero(f.ValoreCampoNum(16), numero, 0);
    FormattaNumero(0, true, categoria, numero);
  }
  PreparaInsMis(categoria, true, a);
  CopiaGrigliaInDati(f);
  platform::ModelloGriglia& preparate = RigheVariantiPreparate();
  // Row 0 is the model taken from the window, with position p in column p - 1; the grid is only
  // enlarged here. The rows from 1 on are the variants to save.
  if (preparate.Colonne() < a->Arita) preparate.ImpostaColonne(a->Arita);
  if (preparate.Righe() < 1) preparate.ImpostaRighe(1);
  for (int p = 1; p <= a->Arita; ++p)
    preparate.ImpostaCella(p - 1, 0, PulisciTesto(f.StringGridk1->Cella(0, p - 1)));
  if (!InserisciMisureColori(categoria, a)) return;
  const int colonnaTaglia = NumCampoAttivo(a, 50) - 1;
  const int colonnaColore = NumCampoAttivo(a, 51) - 1;
  // In the reduced form a row counts when one of its first five columns has text; otherwise its
  // size or colour must be filled in. Rows that do not count are skipped.
  const bool ridotta = InserimentoTaglieColori == 2;
  for (int r = 1; r < preparate.Righe(); ++r) {
    bool conta = false;
    if (ridotta) {
      for (int c = 0; c < std::min(5, preparate.Colonne()) && !conta; ++c)
        conta = TestoNonVuoto(preparate.Cella(c, r));
    } else {
      conta = (colonnaTaglia >= 0 && TestoNonVuoto(preparate.Cella(colonnaTaglia, r))) ||
              (colonnaColore >= 0 && TestoNonVuoto(preparate.Cella(colonnaColore, r)));
    }
    if (!conta) continue;
    // The whole row replaces the window's values, because SalvaDati saves what the window holds.
    for (int p = 1; p <= a->Arita; ++p) f.ImpostaCampoPosizione(p, preparate.Cella(p - 1, r));
    if (!SalvaDati(f, false, false)) break;
  }
  AnagraficaVariata = true;
  f.accept();
}

bool ArticoliOk(const RecArchivio* a) {
  return a != nullptr && a->DAT.TipoArchArticoliOk;
}

}  // namespace qo
