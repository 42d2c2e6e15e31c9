// The page's host object: one function for each host method the game calls (by the names the
// phone's host uses). A page that embeds the game sets window.moonfeastHost before this script
// with the functions it answers itself; each one it leaves out is filled in here, and only
// logs, except the exit dialog, which is a dialog of the page. Each function takes nothing,
// returns nothing and must return at once: the game does not wait.
(function () {
  'use strict';
  var requests = {
    showFullAd: 'a full-screen advertisement would show here',
    AppLovin_FullAd: 'a full-screen advertisement (second network) would show here',
    showChartboost_FULLAD: 'a full-screen advertisement (third network) would show here',
    displayVideoAds: 'a video advertisement would play here',
    shareApp: 'the share sheet with the game\'s link would open here',
    rateUs: 'the store\'s rating page would open here',
    moreGames: 'the page of more games would open here',
    shareTwitter: 'a post to the short-message network would open here',
    shareFb: 'a post to the social network would open here',
  };
  var host = window.moonfeastHost = window.moonfeastHost || {};
  Object.keys(requests).forEach(function (name) {
    if (typeof host[name] !== 'function') host[name] = function () { console.log('host: ' + requests[name]); };
  });
  if (typeof host.extiDialog !== 'function') host.extiDialog = openExitDialog;

  // The exit dialog's pictures exist in these languages; others get English.
  var languages = ['ar', 'de', 'en', 'es', 'fr', 'it', 'ja', 'ko', 'pt', 'ru', 'zh'];
  function language() {
    var asked = new URLSearchParams(location.search).get('lang') || navigator.language || 'en';
    var code = asked.slice(0, 2).toLowerCase();
    return languages.indexOf(code) >= 0 ? code : 'en';
  }

  var page = function () { return window.moonfeast = window.moonfeast || {}; };
  var dialog, open = false;

  // The question with "keep playing" (large, on top) and "leave". While it is open the game
  // takes no input; Escape or the back gesture keep playing.
  function openExitDialog() {
    console.log('host: the exit dialog asks "Leave the game?"');
    if (open) return;
    dialog = dialog || setUp();
    var lang = language();
    var set = function (selector, file) { dialog.querySelector(selector).src = 'dialog/' + file; };
    set('.panel', 'exit_dialog_panel.png');
    set('.question', 'exit_dialog_question_' + lang + '.png');
    set('.stay img', 'exit_dialog_stay_' + lang + '.png');
    set('.leave img', 'exit_dialog_leave_' + lang + '.png');
    open = true;
    page().modal = true;
    dialog.hidden = false;
    dialog.querySelector('.stay').focus();
  }

  function close(how) {
    if (!open) return;
    open = false;
    dialog.hidden = true;
    page().modal = false;
    console.log('host: ' + how);
  }

  function setUp() {
    var d = document.getElementById('exit-dialog');
    d.querySelector('.stay').addEventListener('click', function () { close('staying in the game'); });
    d.querySelector('.leave').addEventListener('click', function () {
      close('leaving the game');
      if (page().leave) page().leave();
    });
    // Keys go to the dialog alone while it is open (the game listens on the window, after
    // this); Escape keeps playing once it is let go, so the game never sees it.
    var keys = function (e) {
      if (!open) return;
      e.stopPropagation();
      if (e.key === 'Escape') {
        e.preventDefault();
        if (e.type === 'keyup') close('staying in the game');
      }
    };
    document.addEventListener('keydown', keys, true);
    document.addEventListener('keyup', keys, true);
    window.addEventListener('moonfeast-back', function (e) {
      if (!open) return;
      e.preventDefault();
      close('staying in the game');
    });
    return d;
  }
})();
