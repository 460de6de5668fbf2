/*
 * Works out the text that each module row prints: bracketed names in the templates are expanded
 * from one registry element, and the amount becomes digits in row 1 and words in row 2. A refresh
 * fills the rows first and applies the amount last, because the amount may come from the text row
 * 1 has just received. A long description is spread over rows chosen by their names, so it has to
 * be written after the fill, which would also overwrite it.
 */
#include "printing/print_module/print_module_values.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/amounts_in_words.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "registry/values/placeholders.h"

namespace qo {

bool ImportoDaElemento(const RecDatiModulo& modulo) {
  const QString& v = modulo.Righe[1].Valore;
  return v.contains(QLatin1Char('[')) && v.contains(QLatin1Char(']'));
}

QString ValoreCampoPerModulo(const RecArchivio* archivio, const REC_254& testo, int i) {
  QString v = LeggiCampoSenzaNote(archivio, testo, i).trimmed();
  v.remove(QLatin1Char('%'));
  // The range test guards the index into DatiCampi. An empty numeric field prints as 0, an empty
  // text field as nothing.
  if (archivio && i >= 1 && i <= MaxCampiArchivio && archivio->DatiCampi[i].NUMOK == 1) {
    v = NormalizzaDecimali(v);
    if (v.isEmpty()) v = QStringLiteral("0");
  }
  return v;
}

QString EspandiValoreModulo(const QString& valore, const RecArchivio* archivio,
                            const REC_254& testo) {
  if (!valore.contains(QLatin1Char('['))) return valore;
  QString t;
  EspandiSegnaposti(valore, QString(), QString(), t, QString(), QString());
  if (!archivio) return t;
  for (int i = 1; i <= archivio->Arita && i <= MaxCampiArchivio; ++i) {
    // Stops as soon as no bracket is left, so the remaining fields are not looked at.
    if (!t.contains(QLatin1Char('['))) break;
    const QString nome = archivio->DatiCampi[i].NomeCampo.trimmed().toUpper();
    if (nome.isEmpty()) continue;
    if (!t.contains(QLatin1Char('[') + nome + QLatin1Char(']'), Qt::CaseInsensitive)) continue;
    QString r;
    SostituisciSegnaposto(t, nome, ValoreCampoPerModulo(archivio, testo, i), r);
    t = r;
  }
  return t;
}

void RiempiValoriModulo(const RecDatiModulo& modulo, const RecArchivio* archivio,
                        const ELEM* elemento, ValoriModulo& valori) {
  // The element's record text is read once for every row.
  REC_254 testo;
  testo.s = TestoElemento(elemento);
  // Without an amount from the element, rows 1 and 2 are left for ApplicaRigheImporto.
  const int prima = ImportoDaElemento(modulo) ? 1 : 3;
  for (int r = prima; r <= RigheModuloStampa; ++r) {
    valori.nomi[r] = modulo.Righe[r].Costante;
    valori.valori[r] = EspandiValoreModulo(modulo.Righe[r].Valore, archivio, testo);
  }
}

RigheImporto CalcolaRigheImporto(const QString& casella, int stile, bool togliVirgola) {
  RigheImporto r;
  const double importo =
      casella.trimmed().isEmpty() ? 0.0 : ConvertiRealeAvvisa(casella, CodFormatoImporti);
  r.cifre = ImportoStd(importo, true);
  r.cifre.remove(QLatin1Char(' '));
  // Copied before the comma goes, so the box keeps its decimals: digits 1234,50 stay so in the box
  // but print as 123450.
  r.casella = r.cifre;
  if (togliVirgola) r.cifre.remove(QLatin1Char(','));
  if (!r.cifre.isEmpty()) ImportoInLettere(CodFormatoImporti, stile, r.lettere, importo);
  return r;
}

QString ApplicaRigheImporto(const RecDatiModulo& modulo, const QString& casella,
                            ValoriModulo& valori) {
  const RigheImporto r =
      CalcolaRigheImporto(casella, modulo.TrattamentoDecimali, modulo.TogliVirgola);
  valori.valori[1] = r.cifre;
  valori.valori[2] = r.lettere;
  valori.nomi[1] = NomeImportoInCifre;
  valori.nomi[2] = NomeImportoInLettere;
  return r.casella;
}

QString AggiornaValoriModulo(const RecDatiModulo& modulo, const RecArchivio* archivio,
                             const ELEM* elemento, const QString& casella, bool mantieniCasella,
                             ValoriModulo& valori) {
  RiempiValoriModulo(modulo, archivio, elemento, valori);
  QString testo = mantieniCasella ? casella : QString();
  if (ImportoDaElemento(modulo)) testo = valori.valori[1];
  return ApplicaRigheImporto(modulo, testo, valori);
}

void ScriviDescrizioneLunga(const QStringList& righeEditor, bool mantieniRitorno, int lunghezza,
                            int riga, ValoriModulo& valori) {
  QString raccolto;
  bool prima = true;
  int ultimaScritta = 0;
  // A row continues the one above when its name contains a double quote.
  const auto continua = [&valori](int r) {
    return r >= 1 && r <= RigheModuloStampa && valori.nomi[r].contains(QLatin1Char('"'));
  };
  const auto scrivi = [&] {
    int r = 0;
    if (prima) {
      r = riga;
      prima = false;
    } else {
      r = ultimaScritta + 1;
      if (!continua(r)) return;
    }
    if (r < 1 || r > RigheModuloStampa) return;
    QString testo = raccolto.trimmed();
    // A blank text empties its row and still uses it up, which keeps blank lines between
    // paragraphs.
    if (testo.isEmpty()) {
      valori.valori[r].clear();
      ultimaScritta = r;
      raccolto.clear();
      return;
    }
    for (;;) {
      QString linea;
      SpezzaRiga(testo, lunghezza, linea);
      valori.valori[r] = linea;
      ultimaScritta = r;
      // Starting at row 10 with only row 11 marked as a continuation, at most two lines are
      // written here.
      if (testo.isEmpty() || !continua(r + 1)) break;
      ++r;
    }
    // What did not fit is put before the next editor line.
    raccolto = testo;
  };
  for (const QString& linea : righeEditor) {
    raccolto += QLatin1Char(' ') + linea;
    if (mantieniRitorno) scrivi();
  }
  // Writes everything when returns are not kept; otherwise it places the remainder, or blanks the
  // next continuation row if nothing remains.
  scrivi();
}

}  // namespace qo
