// The data folder /data lives in the browser's IndexedDB: loaded before main runs, stored again
// after every save the game wrote (Module.namakoStoreData, called from the game) and when the
// page is hidden or closed. A storage that is full or refused gets one log line; the game goes on.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("namako-data");
    FS.syncfs(true, function (error) {
        if (error) console.warn("namako: cannot load the saved data, starting without it: " + error);
        removeRunDependency("namako-data");
    });
});

(function () {
    let storing = false;
    let again = false;
    Module.namakoStoredCount = 0;
    Module.namakoStoreData = function () {
        if (storing) {
            again = true;
            return;
        }
        storing = true;
        FS.syncfs(false, function (error) {
            storing = false;
            if (error) console.warn("namako: cannot store the data folder in this browser: " + error);
            else Module.namakoStoredCount++;
            if (again) {
                again = false;
                Module.namakoStoreData();
            }
        });
    };
    // Nothing waiting to be stored (what the game wrote so far is in IndexedDB).
    Module.namakoStoreIdle = function () {
        return !storing && !again;
    };
    const storeOnLeaving = function () {
        if (typeof FS !== "undefined" && FS.root) Module.namakoStoreData();
    };
    window.addEventListener("pagehide", storeOnLeaving);
    document.addEventListener("visibilitychange", function () {
        if (document.visibilityState === "hidden") storeOnLeaving();
    });
})();
